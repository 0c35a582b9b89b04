// 导入名单… in the scan panel: every result page of each name of a list, by holder --names-from's
// rules (scans/NamesFromFile, scans/RegisterHolderList), on the scan's thread.
#include "base/files/FileEntries.h"
#include "localregister/PanelObserver.h"
#include "localregister/ScanPanel.h"
#include "scans/NamesFromFile.h"
#include "scans/RegisterHolderList.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>

// Closing the chooser without a file begins nothing, so a stopped list's journal and request stay
// as they were and can still be resumed.
void ScanPanel::ChooseNameList()
{
    if (const std::optional<QString> path = m_namesChooser.choose(this, tr("Import a list of holder names"), QString()))
        ReadNameList(*path);
}

// The list is read by `holder --names-from`'s rules and told (how many names, which repeats were
// skipped) before its first name is looked up, every result page of each.
void ScanPanel::ReadNameList(const QString &path)
{
    // One thread serves all scans of the panel, so a second one may not begin while it is
    // joinable, and without a register there is nowhere to write.
    if (Running() || m_registerPath.isEmpty())
        return;
    // path is captured by reference, so this has to run before ReadNameList returns and must not
    // be queued. Reading the file in here lets a failure to read it be told through failed.
    BeginHeld([this, &path] {
        const NameList list = ReadNamesFile(path, m_setup.codePage);
        // The true is the identity's allPages. Names, allPages and service base together are what
        // a resumed list is given again.
        const HolderListRequest request { m_registerPath, { ListedNames(path, list), true, m_setup.serviceBase },
            QDir::toNativeSeparators(path) };
        QStringList told { tr("%1 lists %L2 names (%L3 repeats skipped); every result page of each is read.")
                               .arg(request.namesFile)
                               .arg(request.identity.names.size())
                               .arg(list.repeats.size()) };
        told << SkippedNameNotes(path, list);
        // RunHolderList sets this note only when resuming, so the repeats and skipped names told
        // here stay in view while a new list runs.
        m_namesNote->setText(told.join(u'\n'));
        // A new list replaces one that was stopped, whose journal would refuse it.
        RemoveFile(HolderListJournalPath(m_setup.scanFolder));
        SaveHolderListRequest(m_setup.scanFolder, request);
        SaveLastScanKind(m_setup.scanFolder, ScanKind::HolderList);
        RunHolderList(request, false);
    });
}

// Splits the work in two: the lookups run on the scan's thread, while everything that touches
// widgets or the panel's progress members is posted back to the panel's own thread.
void ScanPanel::RunHolderList(const HolderListRequest &request, bool resume)
{
    m_runningTotal = int(request.identity.names.size());
    // Zero also when resuming; the callback that begins the pace puts in the count the scan
    // reports.
    m_namesDone = 0;
    m_bar->setRange(0, m_runningTotal);
    m_bar->setValue(0);
    if (resume)
        m_namesNote->setText(
            tr("%1 lists %L2 names; every result page of each is read.").arg(request.namesFile).arg(m_runningTotal));
    // The request is captured by value because the thread goes on after this method, and the
    // caller's request, has ended.
    RunScanThread([this, request, resume](const StopRequest &stop) {
        // Widgets may be used on the panel's thread only. Queued calls run there in the order they
        // were posted, and Qt drops those still waiting when the panel is destroyed.
        const auto post = [this](std::function<void()> shown) {
            QMetaObject::invokeMethod(this, std::move(shown), Qt::QueuedConnection);
        };
        const std::unique_ptr<PageFetcher> fetcher = m_setup.makePageFetcher();
        const QStringList &names = request.identity.names;
        const HolderListWork work { *fetcher, m_setup.codePage, Pause(), m_setup.retryWaits,
            [this, &stop](std::chrono::milliseconds duration) { return m_setup.wait(stop, duration); }, stop,
            [this, post](const QString &text) { post([this, text] { m_figures->setText(text); }); },
            [this, post](qsizetype namesDone) {
                // The pace counts names, not pages, since how many pages a name has is not known
                // beforehand.
                post([this, namesDone] {
                    m_namesDone = namesDone;
                    m_pace.Begin(namesDone, m_runningTotal);
                });
            },
            [this, post, names](qsizetype nameIndex, int page) {
                // The name is picked on the scan's thread and travels with the call. m_runningItem
                // has to be set before ShowListProgress, which reads it.
                post([this, nameIndex, page, name = names.at(nameIndex)] {
                    m_runningItem = name;
                    ShowListProgress(m_namesDone, nameIndex, page);
                    emit registerWritten();
                });
            },
            [this, post](qsizetype namesDone) {
                post([this, namesDone] {
                    m_namesDone = namesDone;
                    m_pace.PageDone(namesDone);
                    m_bar->setValue(int(namesDone));
                });
            } };
        const RegisterHolderListEnd end = ScanHolderListIntoRegister(
            { request.registerPath, request.identity, HolderListJournalPath(m_setup.scanFolder) }, resume, work);
        // Posted ahead of the throw below, so that the count of names looked up is also told for a
        // list that failed part way.
        const QString said
            = tr("%L1 of %L2 names looked up, every result page of each").arg(end.namesDone).arg(names.size());
        post([this, said] { m_figures->setText(said); });
        // A failed lookup comes back as a result, not as an exception; throwing it hands it to the
        // scan thread's handling of failures.
        if (end.read.end == HolderListEnd::Failed)
            throw TallimarError(end.read.failure);
    });
}

void ScanPanel::ShowListProgress(qsizetype namesDone, qsizetype nameIndex, int page)
{
    // Empty while no estimate can be given; a dash is shown then.
    const std::optional<std::chrono::seconds> left = m_pace.TimeLeft();
    // The bar counts finished names and the text the one being read: with 3 of 10 done, nameIndex
    // is 3, the bar stands at 3 and the text says name 4 of 10.
    m_bar->setValue(int(namesDone));
    m_figures->setText(tr("Name %L1 of %L2, %3: result page %L4; %5 taken, %6 left")
                           .arg(nameIndex + 1)
                           .arg(m_runningTotal)
                           .arg(m_runningItem)
                           .arg(page)
                           .arg(Duration(m_pace.Elapsed()), left ? Duration(*left) : QStringLiteral("–")));
}

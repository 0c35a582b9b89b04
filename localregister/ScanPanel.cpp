#include "localregister/ScanPanel.h"

#include "localregister/FieldName.h"
#include "localregister/PanelObserver.h"
#include "localregister/ScanRequestFile.h"
#include "queries/RangeRules.h"
#include "records/LocalRegister.h"
#include "scans/HolderPages.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

ScanPanel::ScanPanel(ScanSetup setup, QWidget *parent)
    : QWidget(parent)
    , m_setup(std::move(setup))
    , m_namesChooser(FileChooser::Purpose::Open, tr("Lists of names (*.txt *.csv);;All files (*)"))
    , m_pace(m_setup.clock)
{
    auto *layout = new QGridLayout(this);
    const auto field = [&](const QString &name, const QString &label, const QString &text, int column) {
        auto *edit = new QLineEdit(text, this);
        edit->setObjectName(name);
        edit->setAccessibleName(FieldNameOfLabel(label));
        auto *caption = new QLabel(label, this);
        caption->setBuddy(edit);
        layout->addWidget(caption, 0, column);
        layout->addWidget(edit, 0, column + 1);
        return edit;
    };
    m_fixedValue = field(QStringLiteral("ScanFixedValue"), tr("Fixed value:"), QStringLiteral("2013SR0"), 0);
    m_start = field(QStringLiteral("ScanStart"), tr("Start:"), QString(), 2);
    m_end = field(QStringLiteral("ScanEnd"), tr("End:"), QString(), 4);
    m_skipKnown = new QCheckBox(tr("Skip known numbers, trusting lookups of the last"), this);
    m_skipKnown->setObjectName(QStringLiteral("ScanSkipKnown"));
    m_knownDays = new QSpinBox(this);
    m_knownDays->setObjectName(QStringLiteral("ScanKnownDays"));
    m_knownDays->setRange(0, 36500);
    m_knownDays->setSpecialValueText(tr("any number of"));
    m_knownDays->setSuffix(tr(" days"));
    m_knownDays->setAccessibleName(tr("Days of trusted lookups"));
    layout->addWidget(m_skipKnown, 1, 0, 1, 3);
    layout->addWidget(m_knownDays, 1, 3);
    const auto button = [&](const QString &name, const QString &text, int column) {
        auto *made = new QPushButton(text, this);
        made->setObjectName(name);
        layout->addWidget(made, 1, column);
        return made;
    };
    m_startButton = button(QStringLiteral("ScanStartButton"), tr("Start"), 4);
    m_stopButton = button(QStringLiteral("ScanStopButton"), tr("Stop"), 5);
    m_resumeButton = button(QStringLiteral("ScanResumeButton"), tr("Resume"), 6);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ScanProgress"));
    m_bar->setAccessibleName(tr("Scan progress"));
    m_figures = new QLabel(this);
    m_figures->setObjectName(QStringLiteral("ScanFigures"));
    layout->addWidget(m_bar, 2, 0, 1, 3);
    layout->addWidget(m_figures, 2, 3, 1, 4);
    m_holder = new QLineEdit(this);
    m_holder->setObjectName(QStringLiteral("ScanHolder"));
    m_holder->setAccessibleName(tr("Holder whose every result page is read"));
    auto *holderCaption = new QLabel(tr("Holder:"), this);
    holderCaption->setBuddy(m_holder);
    m_holderButton = new QPushButton(tr("Read every result page"), this);
    m_holderButton->setObjectName(QStringLiteral("ScanHolderButton"));
    layout->addWidget(holderCaption, 3, 0);
    layout->addWidget(m_holder, 3, 1, 1, 3);
    layout->addWidget(m_holderButton, 3, 4, 1, 2);
    m_namesButton = new QPushButton(tr("Import name &list…"), this);
    m_namesButton->setObjectName(QStringLiteral("ScanNamesButton"));
    m_namesButton->setAccessibleName(tr("Import a list of holder names and read every result page of each"));
    layout->addWidget(m_namesButton, 3, 6);
    m_namesNote = new QLabel(this);
    m_namesNote->setObjectName(QStringLiteral("ScanNamesNote"));
    m_namesNote->setWordWrap(true);
    layout->addWidget(m_namesNote, 4, 0, 1, 7);
    m_keepUpButton = new QPushButton(tr("&Keep up"), this);
    m_keepUpButton->setObjectName(QStringLiteral("KeepUpButton"));
    m_keepUpButton->setAccessibleName(tr("Keep up with the followed fixed values"));
    m_followedButton = new QPushButton(tr("Followed &values…"), this);
    m_followedButton->setObjectName(QStringLiteral("FollowedValuesButton"));
    m_followedButton->setAccessibleName(tr("Edit the followed fixed values"));
    layout->addWidget(m_keepUpButton, 5, 4);
    layout->addWidget(m_followedButton, 5, 5, 1, 2);
    connect(m_holderButton, &QPushButton::clicked, this, &ScanPanel::ReadHolder);
    connect(m_namesButton, &QPushButton::clicked, this, &ScanPanel::ChooseNameList);
    connect(m_keepUpButton, &QPushButton::clicked, this, &ScanPanel::KeepUp);
    connect(m_followedButton, &QPushButton::clicked, this, &ScanPanel::followedValuesAsked);
    connect(m_startButton, &QPushButton::clicked, this, &ScanPanel::StartScan);
    connect(m_resumeButton, &QPushButton::clicked, this, &ScanPanel::ResumeScan);
    connect(m_stopButton, &QPushButton::clicked, this, [this] {
        if (m_stop)
            m_stop->Request();
    });
    UpdateButtons();
}

ScanPanel::~ScanPanel()
{
    StopAndWait();
}

void ScanPanel::SetRegisterPath(const QString &path)
{
    m_registerPath = path;
    UpdateButtons();
}

void ScanPanel::StopAndWait()
{
    if (!Running())
        return;
    m_stop->Request();
    m_thread.join();
}

// The scans of one scan folder run one at a time, in every window over it: a second window's
// 继续 would append to the journal the first one writes, and a new update or list would remove it
// under that scan. The lock is taken before begin touches a journal or a request, and kept by the
// scan begin started until it has ended (Ended); a scan refused, failed or with nothing to begin
// lets go of it at once.
void ScanPanel::BeginHeld(const std::function<void()> &begin)
{
    if (Running())
        return;
    try {
        QDir().mkpath(m_setup.scanFolder);
        try {
            m_scansLock = std::make_unique<OutputLock>(m_setup.scanFolder + QStringLiteral("/scans"));
        } catch (const OutputLockHeldError &) {
            throw TallimarError(tr("Another window is scanning into the local register. Wait until its scan ends."));
        }
        begin();
    } catch (...) {
        emit failed(std::current_exception());
    }
    if (!Running())
        m_scansLock.reset();
}

void ScanPanel::StartScan()
{
    BeginHeld([this] {
        const RangeBounds bounds = ParseRangeBounds(m_start->text(), m_end->text());
        if (bounds.PageCount() < 1)
            throw TallimarError(StartAboveEndMessage);
        RegisterRangeScan scan { m_registerPath, { m_fixedValue->text(), bounds, m_setup.serviceBase },
            m_skipKnown->isChecked(), m_knownDays->value() > 0 ? std::optional(m_knownDays->value()) : std::nullopt,
            ScanJournalPath(m_setup.scanFolder) };
        SaveScanRequest(m_setup.scanFolder, scan);
        SaveLastScanKind(m_setup.scanFolder, ScanKind::Range);
        Run(scan, false);
    });
}

void ScanPanel::ResumeScan()
{
    BeginHeld([this] {
        const QString &folder = m_setup.scanFolder;
        switch (LastScanKind(folder)) {
        case ScanKind::Range:
            if (const std::optional<RegisterRangeScan> scan = SavedScanRequest(folder))
                Run(*scan, true);
            break;
        case ScanKind::KeepUp:
            if (const std::optional<KeepUpRequest> request = SavedKeepUpRequest(folder))
                RunKeepUp(*request, true);
            break;
        case ScanKind::HolderList:
            if (const std::optional<HolderListRequest> request = SavedHolderListRequest(folder))
                RunHolderList(*request, true);
            break;
        }
    });
}

void ScanPanel::Run(const RegisterRangeScan &scan, bool resume)
{
    QPointer<ScanPanel> self(this);
    auto observer = std::make_shared<PanelObserver>(
        this,
        [self](qint64 pagesDone, qint64 pageTotal, qint64 kept) {
            if (pageTotal >= 0)
                self->m_pace.Begin(pagesDone, pageTotal);
            else
                self->m_pace.PageDone(pagesDone);
            self->ShowPages(pagesDone, kept);
        },
        [self](const QString &text) { self->m_figures->setText(text); });
    RunScanThread([this, scan, resume, observer](const StopRequest &stop) {
        const std::unique_ptr<PageFetcher> fetcher = m_setup.makePageFetcher();
        const RegisterScanWork work { *fetcher, Pause(), m_setup.retryWaits,
            [this, &stop](std::chrono::milliseconds duration) { return m_setup.wait(stop, duration); }, stop, *observer,
            [this] { QMetaObject::invokeMethod(this, &ScanPanel::registerWritten, Qt::QueuedConnection); } };
        ScanRangeIntoRegister(scan, resume, work);
    });
}

// A holder's pages have no journal: a stopped or failed reading is begun again, and the pages the
// register holds already are merged once more.
void ScanPanel::ReadHolder()
{
    const QString holder = m_holder->text().trimmed();
    if (holder.isEmpty())
        return;
    m_bar->setRange(0, 0);
    const QString registerPath = m_registerPath;
    RunScanThread([this, holder, registerPath](const StopRequest &stop) {
        LocalRegister local(registerPath, LocalRegisterAccess::Record);
        const std::unique_ptr<PageFetcher> fetcher = m_setup.makePageFetcher();
        const HolderPagesRead read
            = ReadHolderPages({ *fetcher, holder, m_setup.codePage, m_setup.serviceBase, Pause(), m_setup.retryWaits,
                [this, &stop](std::chrono::milliseconds duration) { return PauseAfterPage(stop, duration); }, stop,
                [this](const QString &text) {
                    QMetaObject::invokeMethod(
                        this, [this, text] { m_figures->setText(text); }, Qt::QueuedConnection);
                },
                &local });
        const QString said = tr("%L1 result pages of %2 read, %L3 registrations")
                                 .arg(read.pagesRead)
                                 .arg(holder)
                                 .arg(qint64(read.registrations.size()));
        QMetaObject::invokeMethod(
            this, [this, said] { m_figures->setText(said); }, Qt::QueuedConnection);
        if (read.end == HolderPagesEnd::Failed)
            throw TallimarError(read.failure);
    });
}

bool ScanPanel::PauseAfterPage(const StopRequest &stop, std::chrono::milliseconds duration)
{
    QMetaObject::invokeMethod(this, &ScanPanel::registerWritten, Qt::QueuedConnection);
    return m_setup.wait(stop, duration);
}

void ScanPanel::RunScanThread(std::function<void(const StopRequest &stop)> work)
{
    if (Running())
        return;
    m_stop = std::make_unique<StopRequest>();
    m_figures->setText(tr("Scanning…"));
    m_thread = std::thread([this, work = std::move(work), &stop = *m_stop] {
        std::exception_ptr failure;
        try {
            work(stop);
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(
            this, [this, failure] { Ended(failure); }, Qt::QueuedConnection);
    });
    UpdateButtons();
}

void ScanPanel::ShowPages(qint64 pagesDone, qint64 kept)
{
    m_bar->setRange(0, int(std::min<qint64>(m_pace.PageTotal(), INT_MAX)));
    m_bar->setValue(int(std::min<qint64>(pagesDone, INT_MAX)));
    const std::optional<std::chrono::seconds> left = m_pace.TimeLeft();
    m_figures->setText(tr("%L1 of %L2 pages, %L3 entries kept, %4 taken, %5 left")
                           .arg(pagesDone)
                           .arg(m_pace.PageTotal())
                           .arg(kept)
                           .arg(Duration(m_pace.Elapsed()), left ? Duration(*left) : QStringLiteral("–")));
}

void ScanPanel::Ended(const std::exception_ptr &failure)
{
    if (m_thread.joinable())
        m_thread.join();
    m_scansLock.reset();
    // A bar that was busy (a holder's pages, a follow) stops moving.
    if (m_bar->maximum() == 0)
        m_bar->setRange(0, 1);
    UpdateButtons();
    emit registerWritten();
    emit scanEnded();
    if (failure)
        emit failed(failure);
}

// The register of the scan that 继续 would resume, if there is one.
std::optional<QString> ScanPanel::ResumableRegister() const
{
    const QString &folder = m_setup.scanFolder;
    switch (LastScanKind(folder)) {
    case ScanKind::Range:
        if (const std::optional<RegisterRangeScan> scan = SavedScanRequest(folder))
            return scan->registerPath;
        break;
    case ScanKind::KeepUp:
        if (const std::optional<KeepUpRequest> request = SavedKeepUpRequest(folder))
            return request->registerPath;
        break;
    case ScanKind::HolderList:
        if (const std::optional<HolderListRequest> request = SavedHolderListRequest(folder))
            return request->registerPath;
        break;
    }
    return std::nullopt;
}

void ScanPanel::UpdateButtons()
{
    const bool idle = !Running() && !m_registerPath.isEmpty();
    for (QPushButton *button : { m_startButton, m_holderButton, m_namesButton })
        button->setEnabled(idle);
    m_keepUpButton->setEnabled(idle);
    m_followedButton->setEnabled(!Running());
    m_stopButton->setEnabled(Running());
    m_resumeButton->setEnabled(!Running() && ResumableRegister() == m_registerPath);
}

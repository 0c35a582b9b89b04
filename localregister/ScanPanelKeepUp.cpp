// 更新 in the scan panel: the follow of every followed fixed value (KeepUpRun.h) on the scan's thread.
#include "base/files/FileEntries.h"
#include "localregister/KeepUpRun.h"
#include "localregister/PanelObserver.h"
#include "localregister/ScanPanel.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>

void ScanPanel::SetFollowedValues(std::vector<FollowedValue> values)
{
    m_followed = std::move(values);
    UpdateButtons();
}

// The follows begin once the register's clock has passed the update's since (KeepUpSince); with no
// value followed yet, the window's list of them opens instead.
void ScanPanel::KeepUp()
{
    if (Running() || m_registerPath.isEmpty())
        return;
    if (m_followed.empty()) {
        emit followedValuesAsked();
        return;
    }
    BeginHeld([this] {
        const KeepUpRequest request { m_registerPath, m_setup.serviceBase, KeepUpSince(QDateTime::currentDateTimeUtc()),
            m_followed, 0 };
        // A new update replaces one that was stopped, whose follow's journal would refuse it.
        RemoveFile(FollowJournalPath(m_setup.scanFolder));
        SaveKeepUpRequest(m_setup.scanFolder, request);
        SaveLastScanKind(m_setup.scanFolder, ScanKind::KeepUp);
        RunKeepUp(request, false);
    });
}

void ScanPanel::RunKeepUp(const KeepUpRequest &request, bool resume)
{
    QPointer<ScanPanel> self(this);
    // A follow has no total beforehand: the bar is busy, the figures count the values and pages.
    m_runningTotal = int(request.values.size());
    m_bar->setRange(0, 0);
    auto observer = std::make_shared<PanelObserver>(
        this,
        [self](qint64 pagesDone, qint64 pageTotal, qint64) {
            if (pageTotal >= 0)
                self->m_pace.Begin(pagesDone, pageTotal);
            else
                self->m_pace.PageDone(pagesDone);
            self->ShowFollowPages(pagesDone);
        },
        [self](const QString &text) { self->m_figures->setText(text); });
    RunScanThread([this, request, resume, observer](const StopRequest &stop) {
        const std::unique_ptr<PageFetcher> fetcher = m_setup.makePageFetcher();
        const RegisterScanWork scan { *fetcher, Pause(), m_setup.retryWaits,
            [this, &stop](std::chrono::milliseconds duration) { return m_setup.wait(stop, duration); }, stop, *observer,
            [this] { QMetaObject::invokeMethod(this, &ScanPanel::registerWritten, Qt::QueuedConnection); } };
        const KeepUpWork work { scan,
            [this, values = request.values](int index) {
                QMetaObject::invokeMethod(
                    this,
                    [this, index, fixedValue = values[index].fixedValue] {
                        m_runningIndex = index;
                        m_runningItem = fixedValue;
                    },
                    Qt::QueuedConnection);
            },
            [this](const QString &fixedValue, const QString &continuing) {
                QMetaObject::invokeMethod(
                    this, [this, fixedValue, continuing] { emit followRanOut(fixedValue, continuing); },
                    Qt::QueuedConnection);
            } };
        const auto tellKeptUp = [this, since = request.since] {
            QMetaObject::invokeMethod(
                this,
                [this, since] {
                    m_bar->setRange(0, 1);
                    m_bar->setValue(1);
                    emit keptUp(since);
                },
                Qt::QueuedConnection);
        };
        try {
            if (::RunKeepUp(request, m_setup.scanFolder, resume, work) == ScanEnd::Complete)
                tellKeptUp();
        } catch (const FollowStartsUnknown &) {
            // The other values were followed: their result set comes before the box.
            tellKeptUp();
            throw;
        }
    });
}

void ScanPanel::ShowFollowPages(qint64 pagesDone)
{
    // A follow's total is not known beforehand: its pages alone, as tallimar-cli's progress line.
    m_figures->setText(tr("%1 (value %L2 of %L3): %L4 pages read, %5 taken")
                           .arg(m_runningItem)
                           .arg(m_runningIndex + 1)
                           .arg(m_runningTotal)
                           .arg(pagesDone)
                           .arg(Duration(m_pace.Elapsed())));
}

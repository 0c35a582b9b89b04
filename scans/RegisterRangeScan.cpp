#include "scans/RegisterRangeScan.h"

#include "records/LocalRegister.h"
#include "scans/PageRecording.h"

#include <QDir>
#include <QFileInfo>

RegisterScanEnd ScanRangeIntoRegister(const RegisterRangeScan &scan, bool resume, const RegisterScanWork &work)
{
    LocalRegister local(scan.registerPath, LocalRegisterAccess::Record);
    // The journal's folder is the program's own (in the user's data folder); the first scan makes it.
    QDir().mkpath(QFileInfo(scan.journalPath).absolutePath());
    ScanJournal journal(
        scan.journalPath, scan.identity, resume, [&work](const QString &text) { work.progress.Message(text); });
    std::vector<PageRecord> pages = journal.EarlierPages();
    const QString &serviceBase = scan.identity.serviceBase;
    const RangeScanRun run { work.pages, scan.identity, work.pause, work.retryWaits, work.wait, work.stop,
        [&journal](const PageRecord &page, PageSource source) { journal.Append(page, source); }, work.progress,
        scan.skipKnown ? KnownNumbersOf(local, serviceBase, scan.knownWithinDays) : KnownNumbers {},
        [&](const PageRecord &page, const QString &text) {
            RecordNumberPage(&local, serviceBase, page, text);
            if (work.pageRecorded)
                work.pageRecorded();
        },
        scan.stopAfterEmptyPages };
    const ScanEnd end = ScanRange(run, pages);
    if (end == ScanEnd::Complete)
        journal.Remove();
    return { end, qint64(pages.size()) };
}

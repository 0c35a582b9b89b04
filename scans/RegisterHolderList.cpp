#include "scans/RegisterHolderList.h"

#include "records/LocalRegister.h"
#include "scans/HolderListJournal.h"

#include <QDir>
#include <QFileInfo>

RegisterHolderListEnd ScanHolderListIntoRegister(
    const RegisterHolderList &list, bool resume, const HolderListWork &work)
{
    LocalRegister local(list.registerPath, LocalRegisterAccess::Record);
    // The journal's folder is the program's own (in the user's data folder); the first run makes it.
    QDir().mkpath(QFileInfo(list.journalPath).absolutePath());
    HolderListJournal journal(list.journalPath, list.identity, resume, work.note);
    std::vector<NameLookup> finished = journal.EarlierNames();
    if (work.begun)
        work.begun(qsizetype(finished.size()));
    const HolderListRun run { work.pages, list.identity, work.codePage, work.pause, work.retryWaits, work.wait,
        work.stop, work.note,
        [&](const NameLookup &lookup) {
            journal.Append(lookup);
            // The name is counted once it is among the finished ones, after its line is written.
            if (work.nameFinished)
                work.nameFinished(qsizetype(finished.size()) + 1);
        },
        &local, work.pageRecorded };
    HolderListRead read = ScanHolderList(run, finished);
    if (read.end == HolderListEnd::Complete)
        journal.Remove();
    return { std::move(read), qsizetype(finished.size()) };
}

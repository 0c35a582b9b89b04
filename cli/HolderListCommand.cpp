#include "cli/HolderListCommand.h"

#include "base/files/FileEntries.h"
#include "base/files/FileReplacement.h"
#include "cli/CliEnvironment.h"
#include "cli/CliOptions.h"
#include "cli/OutputTarget.h"
#include "records/LocalRegister.h"
#include "scans/HolderListJournal.h"
#include "scans/HolderListScan.h"
#include "scans/NamesFromFile.h"
#include "scans/OutputLock.h"
#include "scans/OutputWriter.h"
#include "scans/ScanFiles.h"
#include "scans/ScanJournal.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <optional>

namespace
{

// The texts of the holder list in the user's language (tallimar-cli_*.ts).
struct Text {
    Q_DECLARE_TR_FUNCTIONS(HolderList)
};

// What a name's pages ended in, told as the name is finished.
void TellEnd(const NameLookup &lookup, const std::function<void(const QString &)> &tell)
{
    if (lookup.end == HolderPagesEnd::RepeatedPage)
        tell(Text::tr("result page %1 of the holder lookup of %2 lists only registrations of the pages before it: "
                      "the register service seems to ignore the page number. The %3 registrations read are kept.")
                 .arg(QString::number(lookup.pagesRead), lookup.name, QString::number(lookup.registrations.size())));
    else if (lookup.end == HolderPagesEnd::PageLimit && lookup.pagesRead == MostHolderPages)
        tell(Text::tr("the holder lookup of %1 stopped after %2 result pages, the most that --all-pages reads. The "
                      "%3 registrations read are kept.")
                 .arg(lookup.name, QString::number(MostHolderPages), QString::number(lookup.registrations.size())));
}

// The report of every finished name, and of what the name the run ended in gave so far.
OutputDocument ListOutput(
    std::vector<NameLookup> lookups, const HolderListRead &read, OutputFormat format, int codePage, qsizetype &count)
{
    if (read.unfinished)
        lookups.push_back(*read.unfinished);
    OutputDocument whole;
    OutputWriter writer(format, OutputColumns::HolderList, codePage, [&whole](const OutputDocument &piece) {
        whole.bytes += piece.bytes;
        whole.text += piece.text;
    });
    const std::vector<ListedRegistration> listed = HolderListRegistrations(lookups);
    for (const ListedRegistration &entry : listed)
        writer.Add(entry.registration, entry.lookupName);
    writer.Finish();
    count = qsizetype(listed.size());
    return whole;
}

QString StopMessage(const CliRequest &request, qsizetype namesDone, qsizetype nameCount, qsizetype written)
{
    const QString said = Text::tr("the holder lookups of the list stopped after %1 of its %2 names; the %3 "
                                  "registrations read so far are written to %4.")
                             .arg(QString::number(namesDone), QString::number(nameCount), QString::number(written),
                                 PartWrittenTo(request));
    if (!request.outputPath)
        return Sentences(said, Text::tr("A list with -o FILE can be resumed."));
    return Sentences(Sentences(said, Text::tr("The output file itself is written once every name is looked up.")),
        Text::tr("To go on, run the same command again with --resume."));
}

// Whatever ended the run, what it read is written: to the output when every name is looked up,
// else beside it, so that a good file from an earlier run is never replaced by a part.
int FinishList(const CliRequest &request, const CliEnvironment &environment, const HolderListIdentity &identity,
    const std::vector<NameLookup> &finished, const HolderListRead &read)
{
    qsizetype written = 0;
    const OutputDocument document = ListOutput(finished, read, request.format, environment.codePage, written);
    const bool complete = read.end == HolderListEnd::Complete;
    if (!request.outputPath)
        environment.writeOutput(document);
    else
        ReplaceHoldingStops(
            environment, complete ? *request.outputPath : PartialPath(*request.outputPath), document.bytes);
    const QString stopped = StopMessage(request, qsizetype(finished.size()), identity.names.size(), written);
    switch (read.end) {
    case HolderListEnd::Complete:
        return ExitStatus::Done;
    case HolderListEnd::Interrupted:
        environment.writeError(ProgramPrefix + Text::tr("interrupted: %1").arg(stopped) + u'\n');
        return ExitStatus::Interrupted;
    case HolderListEnd::Failed:
        environment.writeError(ProgramPrefix + read.failure + u'\n' + ProgramPrefix + stopped + u'\n');
        return ExitStatus::Failure;
    }
    return ExitStatus::Failure;
}

// The folder the file's name is in, once links are followed.
QString FolderOf(const QString &path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    return QFileInfo(target.isEmpty() ? path : target).absolutePath();
}

// A complete list's file is on the disk under its name before the journal that could rebuild it
// goes; what earlier runs left beside it goes too.
void RemoveSideFiles(const QString &outputPath, HolderListJournal &journal)
{
    SyncFolder(FolderOf(outputPath));
    RemoveFile(PartialPath(outputPath));
    journal.Remove();
}

// Held from before the journal is read until the run ends.
void LockOutput(const CliRequest &request, const CliEnvironment &environment, std::optional<OutputLock> &lock)
{
    if (!request.outputPath)
        return;
    CheckOutputTarget(*request.outputPath);
    RefuseLocalRegisterOutput(*request.outputPath, LocalRegisterPathOf(request, environment));
    RefuseInputAsOutput(*request.outputPath, *request.namesFrom);
    CheckReplaceable(PartialPath(*request.outputPath));
    lock.emplace(*request.outputPath);
}

} // namespace

int RunHolderList(const CliRequest &request, const CliEnvironment &environment)
{
    std::optional<OutputLock> lock;
    LockOutput(request, environment, lock);
    const auto tell = [&environment](const QString &text) { environment.writeError(ProgramPrefix + text + u'\n'); };
    const HolderListIdentity identity { NamesFromFile(*request.namesFrom, environment.codePage, tell),
        request.local.allPages, request.serviceBase };
    const std::unique_ptr<LocalRegister> local = OpenRunRegister(request, environment);
    std::optional<HolderListJournal> journal;
    if (request.outputPath)
        HoldingStops(
            environment, [&] { journal.emplace(JournalPath(*request.outputPath), identity, request.resume, tell); });
    std::vector<NameLookup> finished = journal ? journal->EarlierNames() : std::vector<NameLookup>();
    const std::unique_ptr<PageFetcher> fetcher = environment.makePageFetcher(ProxyOf(request, environment));
    const HolderListRun run { *fetcher, identity, environment.codePage, request.pause, environment.retryWaits,
        WaitOf(request, environment), *environment.stop, tell,
        [&](const NameLookup &lookup) {
            if (journal)
                journal->Append(lookup);
            TellEnd(lookup, tell);
        },
        local.get() };
    const HolderListRead read = ScanHolderList(run, finished);
    const int status = FinishList(request, environment, identity, finished, read);
    if (status == ExitStatus::Done && journal)
        RemoveSideFiles(*request.outputPath, *journal);
    return status;
}

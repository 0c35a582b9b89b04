#include "cli/RangeCommand.h"

#include "base/files/FileEntries.h"
#include "base/files/FileReplacement.h"
#include "cli/CliEnvironment.h"
#include "cli/CliOptions.h"
#include "cli/OutputTarget.h"
#include "scans/OutputLock.h"
#include "scans/PageRecording.h"
#include "scans/RangeScan.h"
#include "scans/ScanFiles.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <optional>

namespace
{

// The texts of a run in the user's language (tallimar-cli_*.ts).
struct Text {
    Q_DECLARE_TR_FUNCTIONS(CliRun)
};

// The folder the file's name is in, once links are followed.
QString FolderOf(const QString &path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    return QFileInfo(target.isEmpty() ? path : target).absolutePath();
}

ScanProgress::Style ProgressStyle(const CliRequest &request, const CliEnvironment &environment)
{
    if (request.quiet)
        return ScanProgress::Style::Quiet;
    return environment.errorIsTerminal ? ScanProgress::Style::TerminalLine : ScanProgress::Style::PlainLines;
}

// What an ended scan says: how far it came, where its entries went and how to go on.
QString StopMessage(const CliRequest &request, const std::vector<PageRecord> &pages, bool interrupted)
{
    const QString stopped = (interrupted ? Text::tr("interrupted: the scan stopped after %1 of %2 pages;")
                                         : Text::tr("the scan stopped after %1 of %2 pages;"))
                                .arg(QString::number(pages.size()), QString::number(request.bounds.PageCount()));
    const qint64 kept = EntryCount(pages, request.allListed);
    const QString written = (kept == 1 ? Text::tr("%1 entry kept so far is written to %2.")
                                       : Text::tr("%1 entries kept so far are written to %2."))
                                .arg(QString::number(kept), PartWrittenTo(request));
    const QString said = Sentences(stopped, written);
    if (!request.outputPath)
        return Sentences(said, Text::tr("A scan with -o FILE can be resumed."));
    return Sentences(Sentences(said, Text::tr("The output file itself is written when the scan is complete.")),
        Text::tr("To go on, run the same command again with --resume."));
}

// Runs the scan's pages; a page that cannot be fetched or recorded, and a journal that cannot be
// written, end it with the failure's message, as the holder's pages end.
std::optional<QString> RunScan(const RangeScanRun &run, std::vector<PageRecord> &pages, ScanEnd &end)
{
    try {
        end = ScanRange(run, pages);
        return std::nullopt;
    } catch (const TallimarError &error) {
        return OneLine(error.Message());
    }
}

// Whatever ended the scan, what it kept is written: to the output when the scan is complete, else
// beside it, so that a good file from an earlier run is never replaced by a part.
int FinishRange(const CliRequest &request, const CliEnvironment &environment, const std::vector<PageRecord> &pages,
    ScanEnd end, const std::optional<QString> &failure)
{
    const OutputDocument document = RangeOutput(pages, request.allListed, request.format, environment.codePage);
    const bool complete = !failure && end == ScanEnd::Complete;
    if (!request.outputPath)
        environment.writeOutput(document);
    else
        ReplaceHoldingStops(
            environment, complete ? *request.outputPath : PartialPath(*request.outputPath), document.bytes);
    if (failure) {
        environment.writeError(
            ProgramPrefix + *failure + u'\n' + ProgramPrefix + StopMessage(request, pages, false) + u'\n');
        return ExitStatus::Failure;
    }
    if (end == ScanEnd::Interrupted) {
        environment.writeError(ProgramPrefix + StopMessage(request, pages, true) + u'\n');
        return ExitStatus::Interrupted;
    }
    return ExitStatus::Done;
}

// A complete scan's file is on the disk under its name before the journal that could rebuild it
// goes; what earlier runs left beside it goes too.
void RemoveSideFiles(const QString &outputPath, ScanJournal &journal)
{
    SyncFolder(FolderOf(outputPath));
    RemoveFile(PartialPath(outputPath));
    journal.Remove();
}

} // namespace

int RunRange(const CliRequest &request, const CliEnvironment &environment)
{
    // Held from before the journal is read until the run ends.
    std::optional<OutputLock> lock;
    if (request.outputPath) {
        CheckOutputTarget(*request.outputPath);
        RefuseLocalRegisterOutput(*request.outputPath, LocalRegisterPathOf(request, environment));
        CheckReplaceable(PartialPath(*request.outputPath));
        lock.emplace(*request.outputPath);
    }
    const std::unique_ptr<LocalRegister> local = OpenRunRegister(request, environment);
    ScanProgress progress(ProgressStyle(request, environment), environment.writeError, environment.clock);
    const auto note = [&progress](const QString &text) { progress.Message(text); };
    const ScanIdentity identity { request.fixedValue, request.bounds, request.serviceBase };
    std::optional<ScanJournal> journal;
    if (request.outputPath)
        HoldingStops(
            environment, [&] { journal.emplace(JournalPath(*request.outputPath), identity, request.resume, note); });
    std::vector<PageRecord> pages = journal ? journal->EarlierPages() : std::vector<PageRecord>();
    const std::unique_ptr<PageFetcher> fetcher = environment.makePageFetcher(ProxyOf(request, environment));
    const RangeScanRun run { *fetcher, identity, request.pause, environment.retryWaits, WaitOf(request, environment),
        *environment.stop,
        [&journal](const PageRecord &page, PageSource source) {
            if (journal)
                journal->Append(page, source);
        },
        progress,
        request.local.skipKnown ? KnownNumbersOf(*local, request.serviceBase, request.local.knownWithinDays) : nullptr,
        [&](const PageRecord &page, const QString &text) {
            RecordNumberPage(local.get(), request.serviceBase, page, text);
        } };
    ScanEnd end = ScanEnd::Interrupted;
    const std::optional<QString> failure = RunScan(run, pages, end);
    progress.End();
    const int status = FinishRange(request, environment, pages, end, failure);
    if (status == ExitStatus::Done && journal)
        RemoveSideFiles(*request.outputPath, *journal);
    return status;
}

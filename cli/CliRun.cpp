#include "cli/CliRun.h"

#include "cli/CliOptions.h"
#include "cli/Console.h"
#include "cli/HolderPages.h"
#include "cli/OutputFiles.h"
#include "cli/OutputLock.h"
#include "cli/OutputTarget.h"
#include "cli/PageRecording.h"
#include "cli/RangeScan.h"
#include "cli/RegisterCommand.h"
#include "cli/ScanJournal.h"
#include "base/files/FileEntries.h"
#include "cli/UsageError.h"
#include "queries/HolderReport.h"
#include "base/files/FileReplacement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <optional>

namespace
{

// The texts of a run in the user's language (tallimar-cli_*.ts); the program's name before each
// stays as it is.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(CliRun)
};

const QString Program = QStringLiteral("tallimar-cli: ");

// Two sentences one after the other, as the language writes them (Chinese without a blank).
QString Sentences(const QString &first, const QString &second)
{
    return Text::tr("%1 %2", "one sentence after another").arg(first, second);
}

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

// Where a scan that did not complete wrote what it kept: standard output, or FILE.partial beside an
// output that it leaves as it was.
QString WrittenTo(const CliRequest &request)
{
    return request.outputPath ? QDir::toNativeSeparators(QFileInfo(PartialPath(*request.outputPath)).absoluteFilePath())
                              : Text::tr("standard output");
}

// What an ended scan says: how far it came, where its entries went and how to go on.
QString StopMessage(const CliRequest &request, const std::vector<PageRecord> &pages, bool interrupted)
{
    const QString stopped = (interrupted ? Text::tr("interrupted: the scan stopped after %1 of %2 pages;")
                                         : Text::tr("the scan stopped after %1 of %2 pages;"))
                                .arg(pages.size())
                                .arg(request.bounds.PageCount());
    const qint64 kept = KeptCount(pages);
    const QString written = (kept == 1 ? Text::tr("%1 entry kept so far is written to %2.")
                                       : Text::tr("%1 entries kept so far are written to %2."))
                                .arg(kept)
                                .arg(WrittenTo(request));
    const QString said = Sentences(stopped, written);
    if (!request.outputPath)
        return Sentences(said, Text::tr("A scan with -o FILE can be resumed."));
    return Sentences(Sentences(said, Text::tr("The output file itself is written when the scan is complete.")),
        Text::tr("To go on, run the same command again with --resume."));
}

// Runs the scan's pages; a page that cannot be fetched ends it with the failure's message.
std::optional<QString> RunScan(const RangeScanRun &run, std::vector<PageRecord> &pages, ScanEnd &end)
{
    try {
        end = ScanRange(run, pages);
        return std::nullopt;
    } catch (const PageFetchError &error) {
        return error.Message();
    } catch (const LocalRegisterFailure &error) {
        return error.Message();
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
        environment.writeError(Program + *failure + u'\n' + Program + StopMessage(request, pages, false) + u'\n');
        return ExitStatus::Failure;
    }
    if (end == ScanEnd::Interrupted) {
        environment.writeError(Program + StopMessage(request, pages, true) + u'\n');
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

int RunRange(const CliRequest &request, const CliEnvironment &environment)
{
    // Held from before the journal is read until the run ends.
    std::optional<OutputLock> lock;
    if (request.outputPath) {
        CheckOutputTarget(*request.outputPath);
        CheckReplaceable(PartialPath(*request.outputPath));
        lock.emplace(*request.outputPath);
    }
    const std::unique_ptr<LocalRegister> local = OpenRunRegister(request, environment);
    ScanProgress progress(ProgressStyle(request, environment), environment.writeError, environment.clock);
    const auto note = [&progress](const QString &text) { progress.Message(Program + text); };
    const ScanIdentity identity { request.fixedValue, request.bounds, request.serviceBase };
    std::optional<ScanJournal> journal;
    if (request.outputPath)
        HoldingStops(
            environment, [&] { journal.emplace(JournalPath(*request.outputPath), identity, request.resume, note); });
    std::vector<PageRecord> pages = journal ? journal->EarlierPages() : std::vector<PageRecord>();
    const std::unique_ptr<PageFetcher> fetcher = environment.makePageFetcher();
    const RangeScanRun run { *fetcher, identity, request.pause, environment.retryWaits, WaitOf(request, environment),
        environment.stopRequested,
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

int RunHolder(const CliRequest &request, const CliEnvironment &environment)
{
    if (request.outputPath)
        CheckOutputTarget(*request.outputPath);
    const std::unique_ptr<LocalRegister> local = OpenRunRegister(request, environment);
    if (request.local.allPages)
        return RunHolderPages(request, environment, local.get());
    const std::unique_ptr<PageFetcher> fetcher = environment.makePageFetcher();
    const QString address = HolderPageAddress(request.holderName, environment.codePage, request.serviceBase);
    const std::optional<QString> page
        = FetchPatiently(*fetcher, address, Text::tr("the holder lookup of %1").arg(request.holderName),
            environment.retryWaits, WaitOf(request, environment),
            [&environment](const QString &text) { environment.writeError(Program + text + u'\n'); });
    if (!page) {
        environment.writeError(
            Program + Text::tr("interrupted before the holder's page was fetched; nothing written.") + u'\n');
        return ExitStatus::Interrupted;
    }
    const std::vector<HolderRegistration> registrations = HolderRegistrations(*page);
    RecordHolderPage(local.get(), request.serviceBase, request.holderName, 1, registrations);
    const OutputDocument document = HolderOutput(registrations, request.format, environment.codePage);
    if (request.outputPath)
        ReplaceHoldingStops(environment, *request.outputPath, document.bytes);
    else
        environment.writeOutput(document);
    return ExitStatus::Done;
}

void WriteOutputText(const CliEnvironment &environment, const QString &text)
{
    if (environment.writeOutputText)
        environment.writeOutputText(text);
    else
        environment.writeOutput({ text.toUtf8(), text });
}

int RunRequest(const CliRequest &request, const CliEnvironment &environment)
{
    switch (request.command) {
    case CliCommand::Help:
        WriteOutputText(environment, CliHelpText());
        return ExitStatus::Done;
    case CliCommand::Version:
        WriteOutputText(environment, QStringLiteral("tallimar-cli %1\n").arg(QStringLiteral(TALLIMAR_VERSION)));
        return ExitStatus::Done;
    case CliCommand::Range:
        return RunRange(request, environment);
    case CliCommand::Holder:
        return RunHolder(request, environment);
    case CliCommand::Register:
        return RunRegisterCommand(request, environment);
    }
    return ExitStatus::Usage;
}

} // namespace

InterruptibleWait WaitOf(const CliRequest &request, const CliEnvironment &environment)
{
    if (!request.testWait)
        return environment.wait;
    return
        [wait = environment.wait, testWait = *request.testWait](std::chrono::milliseconds) { return wait(testWait); };
}

void HoldingStops(const CliEnvironment &environment, const std::function<void()> &replacement)
{
    if (environment.withStopsHeld)
        environment.withStopsHeld(replacement);
    else
        replacement();
}

void ReplaceHoldingStops(const CliEnvironment &environment, const QString &path, const QByteArray &bytes)
{
    HoldingStops(environment, [&] { ReplaceFileBytes(path, bytes); });
}

int RunCli(const QStringList &arguments, const CliEnvironment &environment)
{
    try {
        return RunRequest(ParseCliArguments(arguments, environment.defaultServiceBase), environment);
    } catch (const UsageError &error) {
        environment.writeError(Program + error.Message() + u'\n');
        return ExitStatus::Usage;
    } catch (const ClosedOutputError &) {
        return ExitStatus::ClosedPipe;
    } catch (const TallimarError &error) {
        environment.writeError(Program + OneLine(error.Message()) + u'\n');
        return ExitStatus::Failure;
    } catch (const std::exception &error) {
        environment.writeError(Program + QString::fromUtf8(error.what()) + u'\n');
        return ExitStatus::Failure;
    }
}

#include "cli/CliRun.h"

#include "cli/CliOptions.h"
#include "cli/RangeScan.h"
#include "cli/ScanJournal.h"
#include "cli/UsageError.h"
#include "queries/HolderReport.h"
#include "store/ConfigLocation.h"
#include "store/FileReplacement.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace
{

const QString Program = QStringLiteral("tallimar-cli: ");
const QString HowToGoOn = QStringLiteral("To go on, run the same command again with --resume.");

// The output is checked before anything is fetched, so that a scan of hours does not end in a file
// that cannot be written.
void CheckOutputWritable(const QString &path)
{
    const QFileInfo file(path);
    const QString folder = QDir::toNativeSeparators(file.absolutePath());
    if (!QFileInfo(file.absolutePath()).isDir())
        throw TallimarError(QStringLiteral("The output folder %1 does not exist.").arg(folder));
    if (file.isDir())
        throw TallimarError(
            QStringLiteral("The output %1 is a folder.").arg(QDir::toNativeSeparators(file.absoluteFilePath())));
    if (!FolderWritable(file.absolutePath()) || (file.exists() && !file.isWritable()))
        throw TallimarError(
            QStringLiteral("The output %1 cannot be written.").arg(QDir::toNativeSeparators(file.absoluteFilePath())));
}

void WriteDocument(const CliRequest &request, const CliEnvironment &environment, const OutputDocument &document)
{
    if (request.outputPath)
        ReplaceFileBytes(*request.outputPath, document.bytes);
    else
        environment.writeOutput(document);
}

InterruptibleWait WaitOf(const CliRequest &request, const CliEnvironment &environment)
{
    if (!request.testWait)
        return environment.wait;
    return
        [wait = environment.wait, testWait = *request.testWait](std::chrono::milliseconds) { return wait(testWait); };
}

ScanProgress::Style ProgressStyle(const CliRequest &request, const CliEnvironment &environment)
{
    if (request.quiet)
        return ScanProgress::Style::Quiet;
    return environment.errorIsTerminal ? ScanProgress::Style::TerminalLine : ScanProgress::Style::PlainLines;
}

QString WrittenTo(const CliRequest &request)
{
    return request.outputPath ? QDir::toNativeSeparators(QFileInfo(*request.outputPath).absoluteFilePath())
                              : QStringLiteral("standard output");
}

// What an ended scan says: how far it came, where its entries went and how to go on.
QString StopMessage(const CliRequest &request, const std::vector<PageRecord> &pages)
{
    const qint64 kept = KeptCount(pages);
    const QString written
        = QStringLiteral("stopped after %1 of %2 pages; %3 %4 written to %5.")
              .arg(pages.size())
              .arg(request.bounds.PageCount())
              .arg(kept)
              .arg(kept == 1 ? QStringLiteral("entry kept so far is") : QStringLiteral("entries kept so far are"))
              .arg(WrittenTo(request));
    if (!request.outputPath)
        return written + QStringLiteral(" A scan with -o FILE can be resumed.");
    return written + u' ' + HowToGoOn;
}

// Runs the scan's pages; a page that cannot be fetched ends it with the failure's message.
std::optional<QString> RunScan(const RangeScanRun &run, std::vector<PageRecord> &pages, ScanEnd &end)
{
    try {
        end = ScanRange(run, pages);
        return std::nullopt;
    } catch (const PageFetchError &error) {
        return error.Message();
    }
}

// Whatever ended the scan, what it kept is written; only a complete scan removes its journal.
int FinishRange(const CliRequest &request, const CliEnvironment &environment, const std::vector<PageRecord> &pages,
    ScanEnd end, const std::optional<QString> &failure)
{
    WriteDocument(request, environment, RangeOutput(pages, request.allListed, request.format, environment.codePage));
    if (failure) {
        environment.writeError(
            Program + *failure + u'\n' + Program + QStringLiteral("the scan ") + StopMessage(request, pages) + u'\n');
        return ExitStatus::Failure;
    }
    if (end == ScanEnd::Interrupted) {
        environment.writeError(
            Program + QStringLiteral("interrupted: the scan ") + StopMessage(request, pages) + u'\n');
        return ExitStatus::Interrupted;
    }
    return ExitStatus::Done;
}

int RunRange(const CliRequest &request, const CliEnvironment &environment)
{
    if (request.outputPath)
        CheckOutputWritable(*request.outputPath);
    ScanProgress progress(ProgressStyle(request, environment), environment.writeError, environment.clock);
    const auto note = [&progress](const QString &text) { progress.Message(Program + text); };
    const ScanIdentity identity { request.fixedValue, request.bounds, request.serviceBase };
    std::optional<ScanJournal> journal;
    if (request.outputPath)
        journal.emplace(JournalPath(*request.outputPath), identity, request.resume, note);
    std::vector<PageRecord> pages = journal ? journal->EarlierPages() : std::vector<PageRecord>();
    const std::unique_ptr<PageFetcher> fetcher = environment.makePageFetcher();
    const RangeScanRun run { *fetcher, identity, request.pause, environment.retryWaits, WaitOf(request, environment),
        environment.stopRequested,
        [&journal](const PageRecord &page) {
            if (journal)
                journal->Append(page);
        },
        progress };
    ScanEnd end = ScanEnd::Interrupted;
    const std::optional<QString> failure = RunScan(run, pages, end);
    progress.End();
    const int status = FinishRange(request, environment, pages, end, failure);
    if (status == ExitStatus::Done && journal)
        journal->Remove();
    return status;
}

int RunHolder(const CliRequest &request, const CliEnvironment &environment)
{
    if (request.outputPath)
        CheckOutputWritable(*request.outputPath);
    const std::unique_ptr<PageFetcher> fetcher = environment.makePageFetcher();
    const QString address = HolderPageAddress(request.holderName, environment.codePage, request.serviceBase);
    const std::optional<QString> page
        = FetchPatiently(*fetcher, address, QStringLiteral("the holder lookup of %1").arg(request.holderName),
            environment.retryWaits, WaitOf(request, environment),
            [&environment](const QString &text) { environment.writeError(Program + text + u'\n'); });
    if (!page) {
        environment.writeError(
            Program + QStringLiteral("interrupted before the holder's page was fetched; nothing written.\n"));
        return ExitStatus::Interrupted;
    }
    WriteDocument(request, environment, HolderOutput(HolderRegistrations(*page), request.format, environment.codePage));
    return ExitStatus::Done;
}

int RunRequest(const CliRequest &request, const CliEnvironment &environment)
{
    switch (request.command) {
    case CliCommand::Help:
        environment.writeOutput({ CliHelpText().toUtf8(), CliHelpText() });
        return ExitStatus::Done;
    case CliCommand::Version: {
        const QString version = QStringLiteral("tallimar-cli %1\n").arg(QStringLiteral(TALLIMAR_VERSION));
        environment.writeOutput({ version.toUtf8(), version });
        return ExitStatus::Done;
    }
    case CliCommand::Range:
        return RunRange(request, environment);
    case CliCommand::Holder:
        return RunHolder(request, environment);
    }
    return ExitStatus::Usage;
}

} // namespace

int RunCli(const QStringList &arguments, const CliEnvironment &environment)
{
    try {
        return RunRequest(ParseCliArguments(arguments, environment.defaultServiceBase), environment);
    } catch (const UsageError &error) {
        environment.writeError(Program + error.Message() + u'\n');
        return ExitStatus::Usage;
    } catch (const TallimarError &error) {
        environment.writeError(Program + OneLine(error.Message()) + u'\n');
        return ExitStatus::Failure;
    } catch (const std::exception &error) {
        environment.writeError(Program + QString::fromUtf8(error.what()) + u'\n');
        return ExitStatus::Failure;
    }
}

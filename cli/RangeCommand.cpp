#include "cli/RangeCommand.h"

#include "base/files/FileEntries.h"
#include "base/files/FileReplacement.h"
#include "cli/CliEnvironment.h"
#include "cli/CliOptions.h"
#include "cli/NewRegistrations.h"
#include "cli/OutputTarget.h"
#include "records/LocalRegister.h"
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

// What a run writes of its pages: with --new-only only those whose registration was new.
std::vector<PageRecord> WrittenPages(const CliRequest &request, const std::vector<PageRecord> &pages)
{
    return request.newOnly ? FirstRecordedPages(pages) : pages;
}

// How far an ended scan came: of its total, or for follow, whose total is not known, its pages alone.
QString StoppedAfter(const RangeScanPlan &plan, const std::vector<PageRecord> &pages, bool interrupted)
{
    const QString done = QString::number(pages.size());
    if (plan.openEnded)
        return (interrupted ? Text::tr("interrupted: the scan stopped after %1 pages;")
                            : Text::tr("the scan stopped after %1 pages;"))
            .arg(done);
    return (interrupted ? Text::tr("interrupted: the scan stopped after %1 of %2 pages;")
                        : Text::tr("the scan stopped after %1 of %2 pages;"))
        .arg(done, QString::number(plan.identity.bounds.PageCount()));
}

// What an ended scan says: how far it came, where its entries went and how to go on.
QString StopMessage(
    const CliRequest &request, const RangeScanPlan &plan, const std::vector<PageRecord> &pages, bool interrupted)
{
    const QString stopped = StoppedAfter(plan, pages, interrupted);
    const qint64 kept = EntryCount(WrittenPages(request, pages), request.allListed);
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
int FinishRange(const CliRequest &request, const CliEnvironment &environment, const RangeScanPlan &plan,
    const std::vector<PageRecord> &pages, ScanEnd end, const std::optional<QString> &failure)
{
    const OutputDocument document
        = RangeOutput(WrittenPages(request, pages), request.allListed, request.format, environment.codePage);
    const bool complete = !failure && end == ScanEnd::Complete;
    if (!request.outputPath)
        environment.writeOutput(document);
    else
        ReplaceHoldingStops(
            environment, complete ? *request.outputPath : PartialPath(*request.outputPath), document.bytes);
    if (failure) {
        environment.writeError(
            ProgramPrefix + *failure + u'\n' + ProgramPrefix + StopMessage(request, plan, pages, false) + u'\n');
        return ExitStatus::Failure;
    }
    if (end == ScanEnd::Interrupted) {
        environment.writeError(ProgramPrefix + StopMessage(request, plan, pages, true) + u'\n');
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

// The new entries among those the run writes, told to --on-new once its files are written.
void TellNewPages(const CliRequest &request, const CliEnvironment &environment, const std::vector<PageRecord> &pages)
{
    const std::vector<PageRecord> firstRecorded = FirstRecordedPages(pages);
    TellNewEntries(request, environment,
        RangeOutput(firstRecorded, request.allListed, OutputFormat::Jsonl, environment.codePage),
        EntryCount(firstRecorded, request.allListed));
}

} // namespace

RangeRunHold::RangeRunHold() = default;
RangeRunHold::RangeRunHold(RangeRunHold &&) noexcept = default;
RangeRunHold::~RangeRunHold() = default;

RangeRunHold HoldRangeRun(const CliRequest &request, const CliEnvironment &environment)
{
    RangeRunHold hold;
    if (request.outputPath) {
        CheckOutputTarget(*request.outputPath);
        RefuseLocalRegisterOutput(*request.outputPath, LocalRegisterPathOf(request, environment));
        CheckReplaceable(PartialPath(*request.outputPath));
        hold.lock = std::make_unique<OutputLock>(*request.outputPath);
    }
    hold.local = OpenRunRegister(request, environment);
    return hold;
}

RangeScanEnd RunRangeScan(
    const CliRequest &request, const CliEnvironment &environment, RangeRunHold &hold, const RangeScanPlan &plan)
{
    LocalRegister *const local = hold.local.get();
    ScanProgress progress(ProgressStyle(request, environment), environment.writeError, environment.clock,
        plan.openEnded ? ScanProgress::Extent::OpenEnded : ScanProgress::Extent::Known);
    const auto note = [&progress](const QString &text) { progress.Message(text); };
    std::optional<ScanJournal> journal;
    if (request.outputPath)
        HoldingStops(environment,
            [&] { journal.emplace(JournalPath(*request.outputPath), plan.identity, request.resume, note); });
    std::vector<PageRecord> pages = journal ? journal->EarlierPages() : std::vector<PageRecord>();
    const std::unique_ptr<PageFetcher> fetcher = environment.makePageFetcher(ProxyOf(request, environment));
    const RangeScanRun run { *fetcher, plan.identity, request.pause, environment.retryWaits,
        WaitOf(request, environment), *environment.stop,
        [&journal](const PageRecord &page, PageSource source) {
            if (journal)
                journal->Append(page, source);
        },
        progress,
        request.local.skipKnown ? KnownNumbersOf(*local, request.serviceBase, request.local.knownWithinDays) : nullptr,
        [&](const PageRecord &page, const QString &text) { RecordNumberPage(local, request.serviceBase, page, text); },
        plan.stopAfterEmptyPages, local ? UnrecordedNumbersOf(*local) : nullptr };
    ScanEnd end = ScanEnd::Interrupted;
    const std::optional<QString> failure = RunScan(run, pages, end);
    progress.End();
    const int status = FinishRange(request, environment, plan, pages, end, failure);
    if (status == ExitStatus::Done && journal)
        RemoveSideFiles(*request.outputPath, *journal);
    TellNewPages(request, environment, pages);
    return { status, qint64(pages.size()) };
}

int RunRange(const CliRequest &request, const CliEnvironment &environment)
{
    RangeRunHold hold = HoldRangeRun(request, environment);
    return RunRangeScan(request, environment, hold, { { request.fixedValue, request.bounds, request.serviceBase } })
        .exitStatus;
}

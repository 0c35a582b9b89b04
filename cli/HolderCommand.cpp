#include "cli/HolderCommand.h"

#include "base/files/FileEntries.h"
#include "base/files/FileReplacement.h"
#include "cli/CliEnvironment.h"
#include "cli/CliOptions.h"
#include "cli/HolderListCommand.h"
#include "cli/NewRegistrations.h"
#include "cli/OutputTarget.h"
#include "scans/HolderPages.h"
#include "scans/PageRecording.h"
#include "scans/ScanFiles.h"

#include <QCoreApplication>

namespace
{

// The texts of the holder's lookups in the user's language (tallimar-cli_*.ts).
struct Text {
    Q_DECLARE_TR_FUNCTIONS(HolderPages)
};

QString StopMessage(const CliRequest &request, const HolderPagesRead &read)
{
    const QString message
        = Text::tr("the holder lookup of %1 stopped after %2 result pages; the %3 registrations read so far are "
                   "written to %4.")
              .arg(request.holderName, QString::number(read.pagesRead), QString::number(read.registrations.size()),
                  PartWrittenTo(request));
    if (!request.outputPath)
        return message;
    return Sentences(message, Text::tr("The output file itself is written once every page is read."));
}

// What an ended lookup says on standard error, and its exit status.
int Tell(const CliRequest &request, const CliEnvironment &environment, const HolderPagesRead &read)
{
    const auto say = [&](const QString &text) { environment.writeError(ProgramPrefix + text + u'\n'); };
    switch (read.end) {
    case HolderPagesEnd::LastPage:
        return ExitStatus::Done;
    case HolderPagesEnd::RepeatedPage:
        say(Text::tr("result page %1 of the holder lookup of %2 lists only registrations of the pages before it: the "
                     "register service seems to ignore the page number. The %3 registrations read are written.")
                .arg(QString::number(read.pagesRead), request.holderName, QString::number(read.registrations.size())));
        return ExitStatus::Done;
    case HolderPagesEnd::PageLimit:
        say(Text::tr("the holder lookup of %1 stopped after %2 result pages, the most that --all-pages reads. The %3 "
                     "registrations read are written.")
                .arg(request.holderName, QString::number(MostHolderPages), QString::number(read.registrations.size())));
        return ExitStatus::Done;
    case HolderPagesEnd::Interrupted:
        say(Text::tr("interrupted: %1").arg(StopMessage(request, read)));
        return ExitStatus::Interrupted;
    case HolderPagesEnd::Failed:
        say(read.failure);
        say(StopMessage(request, read));
        return ExitStatus::Failure;
    }
    return ExitStatus::Failure;
}

// --all-pages: a run that did not read every page leaves -o FILE as it was and writes what it read
// beside it.
int RunHolderPages(const CliRequest &request, const CliEnvironment &environment, LocalRegister *local)
{
    if (request.outputPath)
        CheckReplaceable(PartialPath(*request.outputPath));
    const std::unique_ptr<PageFetcher> fetcher = environment.makePageFetcher(ProxyOf(request, environment));
    const HolderPagesRead read = ReadHolderPages({ *fetcher, request.holderName, environment.codePage,
        request.serviceBase, request.pause, environment.retryWaits, WaitOf(request, environment), *environment.stop,
        [&environment](const QString &text) { environment.writeError(ProgramPrefix + text + u'\n'); }, local,
        MostHolderPages, local ? UnrecordedNumbersOf(*local) : nullptr });
    const std::vector<HolderRegistration> firstRecorded = FirstRecordedRegistrations(read);
    const OutputDocument document
        = HolderOutput(request.newOnly ? firstRecorded : read.registrations, request.format, environment.codePage);
    if (!request.outputPath) {
        environment.writeOutput(document);
    } else {
        ReplaceHoldingStops(
            environment, read.Complete() ? *request.outputPath : PartialPath(*request.outputPath), document.bytes);
        if (read.Complete())
            RemoveFile(PartialPath(*request.outputPath));
    }
    const int status = Tell(request, environment, read);
    TellNewEntries(request, environment, HolderOutput(firstRecorded, OutputFormat::Jsonl, environment.codePage),
        qint64(firstRecorded.size()));
    return status;
}

} // namespace

int RunHolder(const CliRequest &request, const CliEnvironment &environment)
{
    if (request.namesFrom)
        return RunHolderList(request, environment);
    if (request.outputPath)
        CheckOutputTarget(*request.outputPath);
    if (request.outputPath)
        RefuseLocalRegisterOutput(*request.outputPath, LocalRegisterPathOf(request, environment));
    const std::unique_ptr<LocalRegister> local = OpenRunRegister(request, environment);
    if (request.local.allPages)
        return RunHolderPages(request, environment, local.get());
    const std::unique_ptr<PageFetcher> fetcher = environment.makePageFetcher(ProxyOf(request, environment));
    const QString address = HolderPageAddress(request.holderName, environment.codePage, request.serviceBase);
    const std::optional<QString> page = FetchPatiently(*fetcher, address,
        QCoreApplication::translate("CliRun", "the holder lookup of %1").arg(request.holderName),
        environment.retryWaits, WaitOf(request, environment),
        [&environment](const QString &text) { environment.writeError(ProgramPrefix + text + u'\n'); });
    if (!page) {
        environment.writeError(ProgramPrefix
            + QCoreApplication::translate(
                "CliRun", "interrupted before the holder's page was fetched; nothing written.")
            + u'\n');
        return ExitStatus::Interrupted;
    }
    const std::vector<HolderRegistration> registrations = HolderRegistrations(*page);
    RecordHolderPage(local.get(), request.serviceBase, request.holderName, 1, *page,
        [&environment](const QString &text) { environment.writeError(ProgramPrefix + text + u'\n'); });
    const OutputDocument document = HolderOutput(registrations, request.format, environment.codePage);
    if (request.outputPath)
        ReplaceHoldingStops(environment, *request.outputPath, document.bytes);
    else
        environment.writeOutput(document);
    return ExitStatus::Done;
}

#include "cli/HolderPages.h"

#include "cli/CliRun.h"
#include "cli/OutputFiles.h"
#include "cli/PageRecording.h"
#include "base/files/FileEntries.h"
#include "queries/HolderReport.h"
#include "register/RegisterAddress.h"
#include "base/files/FileReplacement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace
{

const QString Program = QStringLiteral("tallimar-cli: ");

enum class PagesEnd { LastPage, RepeatedPage, PageLimit, Interrupted, Failed };

// What a holder lookup's pages gave: every registration once, in page order.
struct HolderPagesRead {
    std::vector<HolderRegistration> registrations;
    int pagesRead = 0;
    PagesEnd end = PagesEnd::LastPage;
    QString failure;
};

class HolderPagesReader
{
public:
    HolderPagesReader(const CliRequest &request, const CliEnvironment &environment, LocalRegister *local)
        : m_request(request)
        , m_environment(environment)
        , m_local(local)
        , m_wait(WaitOf(request, environment))
        , m_fetcher(environment.makePageFetcher())
    {
    }

    HolderPagesRead Read()
    {
        try {
            m_read.end = ReadPages();
        } catch (const TallimarError &error) {
            m_read.end = PagesEnd::Failed;
            m_read.failure = OneLine(error.Message());
        }
        return std::move(m_read);
    }

private:
    PagesEnd ReadPages()
    {
        for (int page = 1; page <= MostHolderPages; ++page) {
            if (page > 1 && (m_environment.stopRequested() || !m_wait(m_request.pause)))
                return PagesEnd::Interrupted;
            const std::optional<QString> text = Fetch(page);
            if (!text)
                return PagesEnd::Interrupted;
            const std::vector<HolderRegistration> listed = HolderRegistrations(*text);
            RecordHolderPage(m_local, m_request.serviceBase, m_request.holderName, page, listed);
            m_read.pagesRead = page;
            const bool anyNew = TakeNew(listed);
            if (listed.size() < RegistrationsPerHolderPage)
                return PagesEnd::LastPage;
            if (!anyNew)
                return PagesEnd::RepeatedPage;
        }
        return PagesEnd::PageLimit;
    }

    std::optional<QString> Fetch(int page)
    {
        const QString what = QCoreApplication::translate("HolderPages", "result page %1 of the holder lookup of %2")
                                 .arg(QString::number(page), m_request.holderName);
        return FetchPatiently(*m_fetcher,
            HolderResultPageAddress(m_request.holderName, m_environment.codePage, m_request.serviceBase, page), what,
            m_environment.retryWaits, m_wait,
            [this](const QString &text) { m_environment.writeError(Program + text + u'\n'); });
    }

    // Adds the registrations not had yet; whether there was any.
    bool TakeNew(const std::vector<HolderRegistration> &listed)
    {
        bool anyNew = false;
        for (const HolderRegistration &registration : listed) {
            if (m_had.contains(registration.number))
                continue;
            m_had.insert(registration.number);
            m_read.registrations.push_back(registration);
            anyNew = true;
        }
        return anyNew;
    }

    const CliRequest &m_request;
    const CliEnvironment &m_environment;
    LocalRegister *m_local;
    InterruptibleWait m_wait;
    std::unique_ptr<PageFetcher> m_fetcher;
    HolderPagesRead m_read;
    QSet<QString> m_had;
};

// Where a lookup that did not read every page wrote what it read.
QString WrittenTo(const CliRequest &request)
{
    return request.outputPath ? QDir::toNativeSeparators(QFileInfo(PartialPath(*request.outputPath)).absoluteFilePath())
                              : QCoreApplication::translate("HolderPages", "standard output");
}

QString StopMessage(const CliRequest &request, const HolderPagesRead &read)
{
    QString message = QCoreApplication::translate("HolderPages",
        "the holder lookup of %1 stopped after %2 result pages; the %3 registrations read so far are written to %4.")
                          .arg(request.holderName, QString::number(read.pagesRead),
                              QString::number(read.registrations.size()), WrittenTo(request));
    if (request.outputPath)
        message += u' '
            + QCoreApplication::translate("HolderPages", "The output file itself is written once every page is read.");
    return message;
}

// What an ended lookup says on standard error, and its exit status.
int Tell(const CliRequest &request, const CliEnvironment &environment, const HolderPagesRead &read)
{
    const auto say = [&](const QString &text) { environment.writeError(Program + text + u'\n'); };
    switch (read.end) {
    case PagesEnd::LastPage:
        return ExitStatus::Done;
    case PagesEnd::RepeatedPage:
        say(QCoreApplication::translate("HolderPages",
            "result page %1 of the holder lookup of %2 lists only registrations of the pages before it: the register "
            "service seems to ignore the page number. The %3 registrations read are written.")
                .arg(QString::number(read.pagesRead), request.holderName, QString::number(read.registrations.size())));
        return ExitStatus::Done;
    case PagesEnd::PageLimit:
        say(QCoreApplication::translate("HolderPages",
            "the holder lookup of %1 stopped after %2 result pages, the most that --all-pages reads. The %3 "
            "registrations read are written.")
                .arg(request.holderName, QString::number(MostHolderPages), QString::number(read.registrations.size())));
        return ExitStatus::Done;
    case PagesEnd::Interrupted:
        say(QCoreApplication::translate("HolderPages", "interrupted: %1").arg(StopMessage(request, read)));
        return ExitStatus::Interrupted;
    case PagesEnd::Failed:
        say(read.failure);
        say(StopMessage(request, read));
        return ExitStatus::Failure;
    }
    return ExitStatus::Failure;
}

} // namespace

QString HolderResultPageAddress(const QString &holderName, int codePage, const QString &serviceBase, int page)
{
    QString address = HolderPageAddress(holderName, codePage, serviceBase);
    address.chop(HolderLookupSuffix.size());
    return address
        + QString(HolderLookupSuffix).replace(QStringLiteral("&curPage=1&"), QStringLiteral("&curPage=%1&").arg(page));
}

int RunHolderPages(const CliRequest &request, const CliEnvironment &environment, LocalRegister *local)
{
    if (request.outputPath)
        CheckReplaceable(PartialPath(*request.outputPath));
    const HolderPagesRead read = HolderPagesReader(request, environment, local).Read();
    const OutputDocument document = HolderOutput(read.registrations, request.format, environment.codePage);
    const bool complete = read.end != PagesEnd::Interrupted && read.end != PagesEnd::Failed;
    if (!request.outputPath) {
        environment.writeOutput(document);
    } else {
        ReplaceHoldingStops(
            environment, complete ? *request.outputPath : PartialPath(*request.outputPath), document.bytes);
        if (complete)
            RemoveFile(PartialPath(*request.outputPath));
    }
    return Tell(request, environment, read);
}

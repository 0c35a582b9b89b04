#include "cli/PageRecording.h"

#include "cli/CliRun.h"
#include "register/cells/CellExtraction.h"

#include <QCoreApplication>

namespace
{

// Runs work of the local register; its failure becomes the run's, told by message from the
// cause's text.
template <typename Message, typename Work> auto Recording(Message &&message, Work &&work)
{
    try {
        return work();
    } catch (const TallimarError &error) {
        std::throw_with_nested(LocalRegisterFailure(message(OneLine(error.Message()))));
    }
}

// A number lookup's page carries its registration in the rows the holder query reads; a page whose
// detail cells do not add up carries none in that form, and only its listed text is kept.
std::vector<PageRegistration> NumberPageRegistrations(const QString &pageText)
{
    if (MatchValues(pageText, CellKind::HolderDetail).size()
        != MatchValues(pageText, CellKind::HolderNumber).size() * DetailsPerRegistration)
        return {};
    return PageRegistrations(HolderRegistrations(pageText));
}

} // namespace

QString LocalRegisterPathOf(const CliRequest &request, const CliEnvironment &environment)
{
    return request.local.path.value_or(environment.registerPath);
}

std::unique_ptr<LocalRegister> OpenRunRegister(const CliRequest &request, const CliEnvironment &environment)
{
    if (request.local.keepNothing)
        return nullptr;
    auto local
        = std::make_unique<LocalRegister>(LocalRegisterPathOf(request, environment), LocalRegisterAccess::Record);
    local->SetWaitNotice([&environment](const QString &notice) { environment.writeError(notice + u'\n'); });
    return local;
}

std::vector<PageRegistration> PageRegistrations(const std::vector<HolderRegistration> &registrations)
{
    std::vector<PageRegistration> listed;
    for (const HolderRegistration &registration : registrations) {
        PageRegistration page { registration.number, {} };
        if (registration.details.size() == DetailCount)
            for (int place = 0; place < DetailCount; ++place)
                page.details[place] = registration.details.at(place);
        listed.push_back(std::move(page));
    }
    return listed;
}

void RecordNumberPage(LocalRegister *local, const QString &serviceBase, const PageRecord &page, const QString &pageText)
{
    if (!local)
        return;
    const auto failure = [&](const QString &cause) {
        return QCoreApplication::translate("PageRecording", "The local register could not record the page of %1: %2")
            .arg(page.registrationNumber, cause);
    };
    Recording(failure, [&] {
        local->Record(NumberLookupPage { serviceBase, QDateTime::currentDateTimeUtc(), page.registrationNumber,
            page.listedText, NumberPageRegistrations(pageText) });
    });
}

void RecordHolderPage(LocalRegister *local, const QString &serviceBase, const QString &holderName, int page,
    const std::vector<HolderRegistration> &registrations)
{
    if (!local)
        return;
    const auto failure = [&](const QString &cause) {
        return QCoreApplication::translate(
            "PageRecording", "The local register could not record result page %1 of the holder lookup of %2: %3")
            .arg(QString::number(page), holderName, cause);
    };
    Recording(failure, [&] {
        local->Record(HolderLookupPage {
            serviceBase, QDateTime::currentDateTimeUtc(), holderName, page, PageRegistrations(registrations) });
    });
}

KnownNumbers KnownNumbersOf(LocalRegister &local, const QString &serviceBase, std::optional<int> withinDays)
{
    const QDateTime notBefore = withinDays ? QDateTime::currentDateTimeUtc().addDays(-*withinDays) : QDateTime();
    return [&local, serviceBase, notBefore](const QString &registrationNumber) {
        const auto failure = [&](const QString &cause) {
            return QCoreApplication::translate(
                "PageRecording", "The local register could not answer the lookup of %1: %2")
                .arg(registrationNumber, cause);
        };
        return Recording(failure, [&] { return local.KnownNumber(serviceBase, registrationNumber, notBefore); });
    };
}

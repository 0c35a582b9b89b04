#include "scans/PageRecording.h"

#include "register/cells/CellExtraction.h"
#include "scans/PatientFetch.h"
#include "scans/ResultPage.h"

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

// A number lookup's page carries its registrations in the rows the holder query reads; a page whose
// detail cells do not add up gives only its number cells, so that its listed text is still kept
// under the number the page carries and no detail goes under another registration.
std::vector<PageRegistration> NumberPageRegistrations(const QString &pageText)
{
    if (DetailCellsLineUp(pageText))
        return PageRegistrations(HolderRegistrations(pageText));
    std::vector<PageRegistration> numbersOnly;
    for (const QString &cell : MatchValues(pageText, CellKind::HolderNumber))
        numbersOnly.push_back({ CellText(cell), {} });
    return numbersOnly;
}

} // namespace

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
    const QString &pageText, const std::function<void(const QString &)> &note)
{
    if (!local)
        return;
    if (!IsWholeResultPage(pageText) || !DetailCellsLineUp(pageText)) {
        note(QCoreApplication::translate("PageRecording",
            "Result page %1 of the holder lookup of %2 is not the register's whole result page with its cells "
            "lined up; it is not recorded in the local register.")
                 .arg(QString::number(page), holderName));
        return;
    }
    const auto failure = [&](const QString &cause) {
        return QCoreApplication::translate(
            "PageRecording", "The local register could not record result page %1 of the holder lookup of %2: %3")
            .arg(QString::number(page), holderName, cause);
    };
    Recording(failure, [&] {
        local->Record(HolderLookupPage { serviceBase, QDateTime::currentDateTimeUtc(), holderName, page,
            PageRegistrations(HolderRegistrations(pageText)) });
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

UnrecordedNumbers UnrecordedNumbersOf(LocalRegister &local)
{
    return [&local](const QString &registrationNumber) {
        const auto failure = [&](const QString &cause) {
            return QCoreApplication::translate(
                "PageRecording", "The local register could not answer the lookup of %1: %2")
                .arg(registrationNumber, cause);
        };
        return Recording(failure, [&] { return !local.HoldsRegistration(registrationNumber); });
    };
}

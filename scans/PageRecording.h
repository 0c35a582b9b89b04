#pragma once

#include "base/TallimarError.h"
#include "queries/HolderReport.h"
#include "records/LocalRegister.h"
#include "scans/ScanJournal.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The local register could not record a page, or answer a known one, during a run: the run ends
// as a failed fetch ends it, with what it kept so far written and its journal kept for --resume.
class LocalRegisterFailure : public TallimarError
{
public:
    using TallimarError::TallimarError;
};

// The registrations of a page in the form the holder query reads, as the local register keeps
// them; a registration past the report's limit has no details.
std::vector<PageRegistration> PageRegistrations(const std::vector<HolderRegistration> &registrations);

// Records a number lookup's page (its listed text, and the registrations it carries in the holder
// query's form) or a holder lookup's result page, now. Does nothing without a local register.
// Throws LocalRegisterFailure.
void RecordNumberPage(
    LocalRegister *local, const QString &serviceBase, const PageRecord &page, const QString &pageText);
// A holder page that is not the register's whole result page, or whose detail cells do not line up
// with its numbers, is not recorded, and note tells so.
void RecordHolderPage(LocalRegister *local, const QString &serviceBase, const QString &holderName, int page,
    const QString &pageText, const std::function<void(const QString &)> &note);

// What a range scan asks before each page with --skip-known: the latest lookup of the number that
// the local register holds from the service base (within the days given), or nothing, and then the
// page is fetched. Throws LocalRegisterFailure.
using KnownNumbers = std::function<std::optional<KnownLookup>(const QString &registrationNumber)>;
KnownNumbers KnownNumbersOf(LocalRegister &local, const QString &serviceBase, std::optional<int> withinDays);

// What a scan asks of a fetched page's registration before the page is recorded: whether the local
// register had never recorded it, so that --new-only and --on-new tell it as new. Throws
// LocalRegisterFailure.
using UnrecordedNumbers = std::function<bool(const QString &registrationNumber)>;
UnrecordedNumbers UnrecordedNumbersOf(LocalRegister &local);

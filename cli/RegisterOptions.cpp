#include "cli/RegisterOptions.h"

#include "cli/CliEnvironment.h"
#include "cli/CliOptions.h"
#include "records/LocalRegister.h"
#include "records/LocalRegisterLocation.h"
#include "records/RegistrationLines.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <algorithm>

namespace
{

// The longest --known-within: a century, so that the time it reaches back to stays a date.
constexpr int MostKnownWithinDays = 36500;

int ParseDays(const QString &text)
{
    bool ok = false;
    const int days = text.toInt(&ok);
    if (!ok || days < 0 || days > MostKnownWithinDays)
        RefuseUsage(QCoreApplication::translate(
            "RegisterOptions", "--known-within takes a number of days from 0 to %1, not '%2'.")
                        .arg(MostKnownWithinDays)
                        .arg(text));
    return days;
}

QDateTime ParseSeenSince(const QString &text)
{
    if (const std::optional<QDateTime> time = SeenSinceTime(text))
        return *time;
    RefuseUsage(QCoreApplication::translate(
        "RegisterOptions", "--seen-since takes an ISO 8601 date such as 2024-05-01 or 2024-05-01T08:30:00Z, not '%1'.")
                    .arg(text));
}

} // namespace

GivenOptions::GivenOptions(const QCommandLineParser &parser, std::vector<const QCommandLineOption *> owned)
    : m_parser(parser)
    , m_owned(std::move(owned))
{
}

bool GivenOptions::IsSet(const QCommandLineOption &option) const
{
    return std::find(m_owned.begin(), m_owned.end(), &option) != m_owned.end() && m_parser.isSet(option);
}

QString GivenOptions::Value(const QCommandLineOption &option) const
{
    return IsSet(option) ? m_parser.value(option) : QString();
}

void RegisterOptions::Read(RegisterRequest &request, const GivenOptions &given) const
{
    if (given.IsSet(registerFile)) {
        request.path = given.Value(registerFile);
        if (request.path->isEmpty())
            RefuseUsage(QCoreApplication::translate("RegisterOptions", "--register needs a file name."));
    }
    request.keepNothing = given.IsSet(noRegister);
    request.skipKnown = given.IsSet(skipKnown);
    if (given.IsSet(knownWithin))
        request.knownWithinDays = ParseDays(given.Value(knownWithin));
    request.allPages = given.IsSet(allPages);
    request.criteria.holder = given.Value(holder);
    request.criteria.software = given.Value(software);
    request.criteria.numberPrefix = given.Value(number);
    if (given.IsSet(seenSince))
        request.criteria.seenSince = ParseSeenSince(given.Value(seenSince));
}

RegisterCommand ReadRegisterCommand(RegisterRequest &request, const QStringList &positional)
{
    const QString command = positional.value(0);
    if (command == QLatin1String("search")) {
        if (positional.size() > 2)
            RefuseUsage(QCoreApplication::translate(
                "RegisterOptions", "search takes at most one TEXT; put a text with blanks in quotation marks."));
        request.criteria.text = positional.value(1);
        return RegisterCommand::Search;
    }
    if (command != QLatin1String("register"))
        return RegisterCommand::None;
    if (positional.size() == 1)
        return RegisterCommand::Summary;
    if (positional.size() == 3 && positional.at(1) == QLatin1String("import")) {
        request.importPath = positional.at(2);
        return RegisterCommand::Import;
    }
    if (positional.size() == 2 && positional.at(1) == QLatin1String("check"))
        return RegisterCommand::Check;
    RefuseUsage(QCoreApplication::translate("RegisterOptions", "register takes nothing, import FILE or check."));
}

// Which command an option belongs to is the command's own list (CliOptions.cpp); what is left are
// the options that exclude or need each other.
void CheckRegisterOptions(const CliRequest &request)
{
    const RegisterRequest &local = request.local;
    if (local.keepNothing && local.path)
        RefuseUsage(QCoreApplication::translate("RegisterOptions", "--register and --no-register exclude each other."));
    if (local.keepNothing && local.skipKnown)
        RefuseUsage(QCoreApplication::translate(
            "RegisterOptions", "--no-register leaves out the local register, which this command needs."));
    if (local.knownWithinDays && !local.skipKnown)
        RefuseUsage(QCoreApplication::translate("RegisterOptions", "--known-within goes with --skip-known."));
}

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

QString LocalRegisterHelp()
{
    return QCoreApplication::translate("RegisterOptions", R"(
The local register keeps every registration that range and holder read, in an SQLite file:
       tallimar-cli search [TEXT] [options]
       tallimar-cli register [import FILE | check]

  search [TEXT]           writes the registrations of the local register that contain TEXT in any
                          recorded text and meet the criteria given, in registration-number
                          order, without any request to the register; --format text (the holder
                          report), csv (with the listed entry, first and last seen) or jsonl
  register                tells where the local register is, how many registrations and lookups
                          it holds and when it was last written
  register import FILE    adds the registrations of a file of JSON lines as search --format jsonl
                          writes them (FILE - reads standard input); a bad line is reported with
                          its number, and nothing is imported
  register check          runs SQLite's integrity checks over the local register and its text
                          index and says what is wrong, if anything
The JSON lines hold the registrations alone: the lookups and their service bases are not in them,
so search --format jsonl and register import move registrations only.

Local register options:
  --register FILE         the local register to keep and search; by default
                          %1
  --no-register           keep nothing of this run
  --skip-known            range: answer the numbers whose lookup the local register holds from
                          the same service base from it, without a request or a pause
  --known-within DAYS     with --skip-known: trust only lookups of the last DAYS days
  --all-pages             holder: read every result page, not only the first, with the pause
                          between pages (at most 500 pages)
  --holder TEXT           search: a part of the holder (or of the listed entry)
  --software TEXT         search: a part of the software's full or short name
  --number PREFIX         search: the start of the registration number (A to Z in either
                          case, as in every text)
  --seen-since DATE       search: first seen on or after DATE (ISO 8601: 2024-05-01 from the
                          start of that day, or 2024-05-01T08:30:00Z or +08:00)
)")
        .arg(QDir::toNativeSeparators(DefaultLocalRegisterPath()));
}

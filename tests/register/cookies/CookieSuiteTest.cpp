#include "register/cookies/CookieDate.h"
#include "register/cookies/CookieStore.h"
#include "support/TestPaths.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <ostream>
#include <vector>

// The http-state cookie suite (RFC 6265 working group test data) run through the cookie store.
// Each case starts from an empty store; the Set-Cookie values come as the reply to
// http://home.example.org:8888/cookie-parser?NAME, and the Cookie header of the following request
// must carry the expected pairs.

namespace
{

using Clock = CookieStore::Clock;

// The suite's expiry dates were written against a clock of its own time.
const Clock::time_point SuiteClock = std::chrono::sys_days { std::chrono::year { 2011 } / 1 / 1 };
const QString OriginHost = QStringLiteral("home.example.org");
const QString OriginPath = QStringLiteral("/cookie-parser");

// Cases whose expectation no RFC 6265 (2011) user agent of this kind can meet.
const std::map<std::string, std::string> Excluded {
    { "DISABLED_PATH0029",
        "expects the request path /cookie-parser-result/f%6Fo/bar to be percent-decoded before the path-match; "
        "RFC 6265 5.1.4 matches the path as sent, and the register client sends its target undecoded" },
};

QString SuiteFile(const QString &relative)
{
    return TestPaths::PeerDir() + QStringLiteral("/http-state/data/") + relative;
}

// The JSON of a suite file; bsd-examples.json carries a "//" licence header before it.
QJsonArray ReadJsonArray(const QString &relative)
{
    QFile file(SuiteFile(relative));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    lines.removeIf([](const QByteArray &line) { return line.trimmed().startsWith("//"); });
    return QJsonDocument::fromJson(lines.join('\n')).array();
}

struct Target {
    QString host;
    QString path;
};

// "sent-to" is either a full http URL or a path with query, relative to the origin.
Target TargetOf(const QString &sentTo)
{
    QString hostAndTarget = QStringLiteral("%1%2").arg(OriginHost, sentTo);
    if (sentTo.startsWith(QStringLiteral("http://")))
        hostAndTarget = sentTo.mid(7);
    const qsizetype slash = hostAndTarget.indexOf(u'/');
    const QString authority = hostAndTarget.left(slash);
    const QString target = hostAndTarget.mid(slash);
    return { authority.section(u':', 0, 0), target.section(u'?', 0, 0) };
}

struct ParserCase {
    std::string name;
    QStringList received;
    Target sentTo;
    QString expectedHeader;
};

void PrintTo(const ParserCase &row, std::ostream *out)
{
    *out << row.name;
}

ParserCase ParserCaseOf(const QJsonObject &object)
{
    ParserCase row;
    row.name = object.value("test").toString().toStdString();
    for (const QJsonValue received : object.value("received").toArray())
        row.received.append(received.toString());
    const QString defaultTarget = QStringLiteral("/cookie-parser-result?") + object.value("test").toString();
    row.sentTo = TargetOf(object.value("sent-to").toString(defaultTarget));
    QStringList pairs;
    for (const QJsonValue sent : object.value("sent").toArray())
        pairs.append(sent["name"].toString() + u'=' + sent["value"].toString());
    row.expectedHeader = pairs.join(QStringLiteral("; "));
    return row;
}

// QJsonDocument decodes the suite's raw UTF-8 (the CHARSET cases), so the store sees the text that
// a client decoding the header as UTF-8 would hand it.
std::vector<ParserCase> ParserCases()
{
    std::vector<ParserCase> cases;
    for (const QJsonValue value : ReadJsonArray(QStringLiteral("parser.json")))
        cases.push_back(ParserCaseOf(value.toObject()));
    return cases;
}

class HttpStateParser : public testing::TestWithParam<ParserCase>
{
};

TEST_P(HttpStateParser, SendsTheExpectedCookies)
{
    const ParserCase &row = GetParam();
    if (const auto excluded = Excluded.find(row.name); excluded != Excluded.end())
        GTEST_SKIP() << excluded->second;
    CookieStore store;
    for (const QString &received : row.received)
        store.StoreSetCookie(received, OriginHost, OriginPath, SuiteClock);
    const QString header = store.CookieHeader(row.sentTo.host, row.sentTo.path, SuiteClock);
    EXPECT_EQ(header.toStdString(), row.expectedHeader.toStdString())
        << "received: " << row.received.join(" | ").toStdString();
}

// GoogleTest would never run a test whose name begins with "DISABLED_"; the suite's optional cases
// are run like the others, so they are named "Disabled_..." here.
std::string TestNameOf(const testing::TestParamInfo<ParserCase> &info)
{
    const std::string &name = info.param.name;
    return name.starts_with("DISABLED_") ? "Disabled_" + name.substr(9) : name;
}

INSTANTIATE_TEST_SUITE_P(Rfc6265, HttpStateParser, testing::ValuesIn(ParserCases()), TestNameOf);

TEST(HttpStateSuite, HasEveryParserCase)
{
    const std::vector<ParserCase> cases = ParserCases();
    const auto required = std::count_if(cases.begin(), cases.end(),
        [](const ParserCase &row) { return !row.name.starts_with("DISABLED_") && !row.name.starts_with("OPTIONAL_"); });
    EXPECT_EQ(cases.size(), 222U);
    EXPECT_EQ(required, 214);
}

struct DateCase {
    std::string name;
    QString text;
    std::optional<QString> expected;
};

void PrintTo(const DateCase &row, std::ostream *out)
{
    *out << row.text.toStdString();
}

// The suite's canonical form: "Wkd, DD Mon YYYY HH:MM:SS GMT".
QString CanonicalDate(std::chrono::sys_seconds time)
{
    static const char *const weekdays[] = { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
    static const char *const months[]
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date { day };
    const std::chrono::hh_mm_ss clock { time - day };
    return QString::asprintf("%s, %02u %s %04d %02d:%02d:%02d GMT", weekdays[std::chrono::weekday { day }.c_encoding()],
        unsigned(date.day()), months[unsigned(date.month()) - 1], int(date.year()), int(clock.hours().count()),
        int(clock.minutes().count()), int(clock.seconds().count()));
}

std::vector<DateCase> DateCases()
{
    std::vector<DateCase> cases;
    for (const char *file : { "examples", "bsd-examples" }) {
        const QJsonArray array = ReadJsonArray(QStringLiteral("dates/%1.json").arg(file));
        for (qsizetype i = 0; i < array.size(); ++i) {
            const QJsonValue expected = array[i]["expected"];
            cases.push_back({ QStringLiteral("%1_%2").arg(file).arg(i).replace(u'-', u'_').toStdString(),
                array[i]["test"].toString(), expected.isNull() ? std::nullopt : std::optional(expected.toString()) });
        }
    }
    return cases;
}

class HttpStateDates : public testing::TestWithParam<DateCase>
{
};

TEST_P(HttpStateDates, ParsesOrRejectsTheCookieDate)
{
    const DateCase &row = GetParam();
    const auto parsed = ParseCookieDate(row.text);
    const std::optional<QString> canonical = parsed ? std::optional(CanonicalDate(*parsed)) : std::nullopt;
    EXPECT_EQ(canonical.value_or("(rejected)").toStdString(), row.expected.value_or("(rejected)").toStdString());
}

INSTANTIATE_TEST_SUITE_P(Rfc6265, HttpStateDates, testing::ValuesIn(DateCases()),
    [](const testing::TestParamInfo<DateCase> &info) { return info.param.name; });

TEST(HttpStateSuite, HasEveryDateCase)
{
    EXPECT_EQ(DateCases().size(), 15U + 55U);
}

} // namespace

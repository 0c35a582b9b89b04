// Set-Cookie values and cookie dates over arbitrary texts: each input line (read as UTF-8) is one
// Set-Cookie value of a reply from the register. A parsed cookie written out again in the plain
// form parses to the same cookie; a parsed date written as an IMF-fixdate parses to the same time;
// the store sends no line break, never sends a register cookie to another host, and sends a plain
// cookie back to the register as it came.
#include "register/cookies/CookieDate.h"
#include "register/cookies/CookieStore.h"
#include "register/cookies/SetCookie.h"

#include <QStringList>
#include <cstdint>
#include <cstdlib>

namespace
{

using Clock = CookieStore::Clock;

const QString Host = QStringLiteral("www.ccopyright.com.cn");
const QString ListPath = QStringLiteral("/cpcc/RRegisterAction.do");
const QString OtherHost = QStringLiteral("register.example.org");
const Clock::time_point Now = std::chrono::sys_days { std::chrono::year { 2026 } / 12 / 15 };

// Kept out of line, so that a crash's stack names the line of the property that failed.
[[gnu::noinline]] void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool Same(const SetCookie &a, const SetCookie &b)
{
    return a.name == b.name && a.value == b.value && a.expires == b.expires && a.maxAge == b.maxAge
        && a.domain == b.domain && a.path == b.path && a.secure == b.secure && a.httpOnly == b.httpOnly;
}

bool HasWspAtAnEnd(const QString &text)
{
    auto isWsp = [](QChar c) { return c == u' ' || c == u'\t'; };
    return !text.isEmpty() && (isWsp(text.front()) || isWsp(text.back()));
}

bool HasLineBreakOrNul(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(0));
}

// RFC 7231 7.1.1.1 IMF-fixdate without its day name, which the cookie-date algorithm skips anyway.
QString FixDate(std::chrono::sys_seconds time)
{
    static const char *const Months[]
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date { day };
    const std::chrono::hh_mm_ss clock { time - day };
    return QString::asprintf("%02u %s %04d %02d:%02d:%02d GMT", static_cast<unsigned>(date.day()),
        Months[static_cast<unsigned>(date.month()) - 1], static_cast<int>(date.year()),
        static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
        static_cast<int>(clock.seconds().count()));
}

void CheckDate(const QString &text)
{
    const auto time = ParseCookieDate(text);
    if (!time)
        return;
    const std::chrono::year year = std::chrono::year_month_day { std::chrono::floor<std::chrono::days>(*time) }.year();
    Require(year >= std::chrono::year { 1601 } && year <= std::chrono::year { 9999 });
    Require(ParseCookieDate(FixDate(*time)) == time);
}

// The cookie in the plain form a server would send it in.
QString Written(const SetCookie &cookie)
{
    QString text = cookie.name + u'=' + cookie.value;
    if (cookie.expires)
        text += QStringLiteral("; Expires=") + FixDate(*cookie.expires);
    if (cookie.maxAge)
        text += QStringLiteral("; Max-Age=%1").arg(*cookie.maxAge);
    if (cookie.domain)
        text += QStringLiteral("; Domain=.") + *cookie.domain;
    if (cookie.path)
        text += QStringLiteral("; Path=") + *cookie.path;
    if (cookie.secure)
        text += QStringLiteral("; Secure");
    if (cookie.httpOnly)
        text += QStringLiteral("; HttpOnly");
    return text;
}

void CheckSetCookie(const SetCookie &cookie)
{
    Require(!cookie.name.isEmpty() && !cookie.name.contains(u'=') && !cookie.name.contains(u';'));
    Require(!cookie.value.contains(u';'));
    Require(!HasLineBreakOrNul(cookie.name) && !HasLineBreakOrNul(cookie.value));
    Require(!HasWspAtAnEnd(cookie.name) && !HasWspAtAnEnd(cookie.value));
    Require(!cookie.path || cookie.path->startsWith(u'/'));
    // "Domain=." leaves an empty domain, which makes the cookie host-only again (RFC 6265 5.3 step 6).
    Require(!cookie.domain || *cookie.domain == cookie.domain->toLower());
    const auto again = ParseSetCookie(Written(cookie));
    Require(again && Same(*again, cookie));
}

// A cookie without attributes, alone in the store, goes back to the register unchanged.
void CheckPlainCookieReturns(const QString &line, const SetCookie &cookie)
{
    if (cookie.expires || cookie.maxAge || cookie.domain || cookie.path || cookie.secure)
        return;
    // Short enough for any per-cookie size limit of the store.
    if (cookie.name.size() + cookie.value.size() > 1000)
        return;
    CookieStore store;
    store.StoreSetCookie(line, Host, ListPath, Now);
    Require(store.CookieHeader(Host, ListPath, Now) == cookie.name + u'=' + cookie.value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QStringList lines = input.split(u'\n');
    CookieStore store;
    for (const QString &line : lines) {
        CheckDate(line);
        if (const auto cookie = ParseSetCookie(line)) {
            CheckSetCookie(*cookie);
            CheckPlainCookieReturns(line, *cookie);
        }
        store.StoreSetCookie(line, Host, ListPath, Now);
    }
    Require(store.Count() <= lines.size());
    const QString header = store.CookieHeader(Host, ListPath, Now);
    Require(!HasLineBreakOrNul(header));
    Require(header.size() <= input.size() + 2 * lines.size());
    Require(store.CookieHeader(OtherHost, ListPath, Now).isEmpty());
    return 0;
}

#include "register/cookies/CookieStore.h"

#include "register/cookies/SetCookie.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace
{

using Clock = CookieStore::Clock;
using Seconds = std::chrono::seconds;

// RFC 6265 6.1: what a user agent must be able to store, and all that this one stores, so that a
// service cannot grow the store or the Cookie line without limit.
constexpr qsizetype MaxCookieSize = 4096;
constexpr std::size_t MaxCookiesPerDomain = 50;
constexpr std::size_t MaxCookies = 3000;

// Cookie times beyond what the clock can hold (Expires in the year 9999, a huge Max-Age) become the
// latest or earliest time it can hold, as RFC 6265 5.2.1 allows.
Clock::time_point ClampToClock(std::chrono::sys_seconds time)
{
    const auto latest = std::chrono::floor<Seconds>(Clock::time_point::max());
    const auto earliest = std::chrono::ceil<Seconds>(Clock::time_point::min());
    if (time >= latest)
        return Clock::time_point::max();
    if (time <= earliest)
        return Clock::time_point::min();
    return std::chrono::time_point_cast<Clock::duration>(time);
}

// RFC 6265 5.3 step 3: Max-Age wins over Expires; a cookie with neither lasts until the end of the run.
Clock::time_point ExpiryOf(const SetCookie &cookie, Clock::time_point now)
{
    if (cookie.maxAge)
        return *cookie.maxAge <= 0 ? Clock::time_point::min()
                                   : ClampToClock(std::chrono::floor<Seconds>(now) + Seconds(*cookie.maxAge));
    if (cookie.expires)
        return ClampToClock(*cookie.expires);
    return Clock::time_point::max();
}

// RFC 6265 5.1.2: host names compare lower-cased.
QString CanonicalHost(const QString &host)
{
    return host.toLower();
}

bool IsIpAddress(const QString &host)
{
    if (host.contains(u':') || host.startsWith(u'['))
        return true;
    return !host.isEmpty()
        && std::all_of(host.begin(), host.end(), [](QChar c) { return c == u'.' || (c >= u'0' && c <= u'9'); });
}

// RFC 6265 5.1.3.
bool DomainMatches(const QString &host, const QString &domain)
{
    if (host == domain)
        return true;
    return host.endsWith(domain) && host.size() > domain.size() && host[host.size() - domain.size() - 1] == u'.'
        && !IsIpAddress(host);
}

// RFC 6265 5.3 step 5 without a public-suffix list: a single label (a top-level domain) is a
// public suffix under the list's default rule "*", so it never widens a cookie beyond its host.
bool IsPublicSuffix(const QString &domain)
{
    return !domain.contains(u'.');
}

// RFC 6265 5.1.4: default-path is the request path up to its last "/", or "/".
QString DefaultPath(const QString &requestPath)
{
    const qsizetype lastSlash = requestPath.lastIndexOf(u'/');
    if (!requestPath.startsWith(u'/') || lastSlash == 0)
        return QStringLiteral("/");
    return requestPath.first(lastSlash);
}

// RFC 6265 5.1.4.
bool PathMatches(const QString &requestPath, const QString &cookiePath)
{
    if (requestPath == cookiePath)
        return true;
    return requestPath.startsWith(cookiePath)
        && (cookiePath.endsWith(u'/') || requestPath.at(cookiePath.size()) == u'/');
}

} // namespace

struct CookieStore::Cookie {
    QString name;
    QString value;
    QString domain;
    QString path;
    Clock::time_point expiry;
    Clock::time_point creation;
    Clock::time_point lastAccess;
    bool hostOnly = false;
    bool secure = false;
    bool httpOnly = false;

    bool SameSlot(const Cookie &other) const
    {
        return name.compare(other.name, Qt::CaseInsensitive) == 0
            && domain.compare(other.domain, Qt::CaseInsensitive) == 0
            && path.compare(other.path, Qt::CaseInsensitive) == 0;
    }
};

class CookieStore::Jar
{
public:
    void Store(
        const SetCookie &received, const QString &requestHost, const QString &requestPath, Clock::time_point now);
    void RemoveExpired(Clock::time_point now);
    QString Header(const QString &requestHost, const QString &requestPath, Clock::time_point now);
    int Count() const { return static_cast<int>(m_cookies.size()); }

private:
    static bool SetDomain(Cookie &cookie, const SetCookie &received, const QString &host);
    static bool Applies(const Cookie &cookie, const QString &host, const QString &path);
    void Insert(Cookie cookie, Clock::time_point now);
    void RemoveExcess(const QString &domain, Clock::time_point now);
    template <typename Predicate> void RemoveLeastRecentlyUsed(Predicate among);

    // In order of creation: a replacing cookie takes the place of the one it replaces, so that
    // cookies created at the same clock value keep the order in which they arrived.
    std::vector<Cookie> m_cookies;
};

// RFC 6265 5.3 steps 4 to 6. False when the cookie must be ignored.
bool CookieStore::Jar::SetDomain(Cookie &cookie, const SetCookie &received, const QString &host)
{
    QString domain = received.domain.value_or(QString());
    if (!domain.isEmpty() && IsPublicSuffix(domain)) {
        if (domain != host)
            return false;
        domain.clear();
    }
    if (domain.isEmpty()) {
        cookie.hostOnly = true;
        cookie.domain = host;
        return true;
    }
    cookie.hostOnly = false;
    cookie.domain = domain;
    return DomainMatches(host, domain);
}

void CookieStore::Jar::Store(
    const SetCookie &received, const QString &requestHost, const QString &requestPath, Clock::time_point now)
{
    // RFC 6265 5.3 lets a user agent ignore a cookie that exceeds the size it stores, in its entirety.
    if (received.size > MaxCookieSize)
        return;
    Cookie cookie;
    if (!SetDomain(cookie, received, CanonicalHost(requestHost)))
        return;
    cookie.name = received.name;
    cookie.value = received.value;
    cookie.path = received.path.value_or(DefaultPath(requestPath));
    cookie.expiry = ExpiryOf(received, now);
    cookie.secure = received.secure;
    cookie.httpOnly = received.httpOnly;
    Insert(std::move(cookie), now);
}

// RFC 6265 5.3 steps 11 and 12: the new cookie takes the place and the creation time of the one it
// replaces; one that is already expired only removes that one.
void CookieStore::Jar::Insert(Cookie cookie, Clock::time_point now)
{
    const bool expired = cookie.expiry <= now;
    const QString domain = cookie.domain;
    cookie.lastAccess = now;
    const auto old = std::find_if(
        m_cookies.begin(), m_cookies.end(), [&cookie](const Cookie &stored) { return stored.SameSlot(cookie); });
    if (old == m_cookies.end()) {
        cookie.creation = now;
        if (!expired)
            m_cookies.push_back(std::move(cookie));
    } else if (expired) {
        m_cookies.erase(old);
    } else {
        cookie.creation = old->creation;
        *old = std::move(cookie);
    }
    RemoveExcess(domain, now);
}

// RFC 6265 5.3, removing excess cookies: expired cookies first, then those of a domain that has more
// than its share, then any; within each, the one used least recently first (the one stored first
// where they were last used at the same time). Domains are held lower-cased.
void CookieStore::Jar::RemoveExcess(const QString &domain, Clock::time_point now)
{
    const auto inDomain = [&domain](const Cookie &cookie) { return cookie.domain == domain; };
    const auto domainCount
        = [&] { return static_cast<std::size_t>(std::count_if(m_cookies.begin(), m_cookies.end(), inDomain)); };
    if (domainCount() <= MaxCookiesPerDomain && m_cookies.size() <= MaxCookies)
        return;
    RemoveExpired(now);
    while (domainCount() > MaxCookiesPerDomain)
        RemoveLeastRecentlyUsed(inDomain);
    while (m_cookies.size() > MaxCookies)
        RemoveLeastRecentlyUsed([](const Cookie &) { return true; });
}

template <typename Predicate> void CookieStore::Jar::RemoveLeastRecentlyUsed(Predicate among)
{
    auto oldest = m_cookies.end();
    for (auto cookie = m_cookies.begin(); cookie != m_cookies.end(); ++cookie) {
        if (among(*cookie) && (oldest == m_cookies.end() || cookie->lastAccess < oldest->lastAccess))
            oldest = cookie;
    }
    if (oldest != m_cookies.end())
        m_cookies.erase(oldest);
}

void CookieStore::Jar::RemoveExpired(Clock::time_point now)
{
    std::erase_if(m_cookies, [now](const Cookie &cookie) { return cookie.expiry <= now; });
}

// RFC 6265 5.4 step 1 for a plain-http request: Secure cookies never apply, HttpOnly ones do.
bool CookieStore::Jar::Applies(const Cookie &cookie, const QString &host, const QString &path)
{
    const bool domainApplies = cookie.hostOnly ? host == cookie.domain : DomainMatches(host, cookie.domain);
    return domainApplies && PathMatches(path, cookie.path) && !cookie.secure;
}

// RFC 6265 5.4 steps 1 to 3: the cookies that apply, in their order, each marked as used now.
QString CookieStore::Jar::Header(const QString &requestHost, const QString &requestPath, Clock::time_point now)
{
    const QString host = CanonicalHost(requestHost);
    std::vector<const Cookie *> applying;
    for (Cookie &cookie : m_cookies) {
        if (Applies(cookie, host, requestPath)) {
            cookie.lastAccess = now;
            applying.push_back(&cookie);
        }
    }
    // RFC 6265 5.4 step 2: longer paths first, then earlier created first.
    std::stable_sort(applying.begin(), applying.end(), [](const Cookie *a, const Cookie *b) {
        if (a->path.size() != b->path.size())
            return a->path.size() > b->path.size();
        return a->creation < b->creation;
    });
    QStringList pairs;
    for (const Cookie *cookie : applying)
        pairs.append(cookie->name + u'=' + cookie->value);
    return pairs.join(QStringLiteral("; "));
}

CookieStore::CookieStore() = default;

CookieStore::~CookieStore() = default;

void CookieStore::StoreSetCookie(
    const QString &setCookieValue, const QString &requestHost, const QString &requestPath, Clock::time_point now)
{
    const std::optional<SetCookie> received = ParseSetCookie(setCookieValue);
    if (!received)
        return;
    if (!m_jar)
        m_jar = std::make_unique<Jar>();
    m_jar->Store(*received, requestHost, requestPath, now);
}

QString CookieStore::CookieHeader(const QString &requestHost, const QString &requestPath, Clock::time_point now)
{
    if (!m_jar)
        return {};
    m_jar->RemoveExpired(now);
    return m_jar->Header(requestHost, requestPath, now);
}

int CookieStore::Count() const
{
    return m_jar ? m_jar->Count() : 0;
}

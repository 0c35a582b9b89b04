#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <memory>

// The in-memory cookie store of the register client, by the rules of RFC 6265 for a plain-http
// user agent. It lives as long as the client and is never written to disk. It holds what RFC 6265
// 6.1 asks a user agent to hold at least, and no more: cookies of up to 4096 bytes, 50 per domain,
// 3000 in all; a larger cookie is ignored, and excess cookies are removed as RFC 6265 5.3 says.
class CookieStore
{
public:
    using Clock = std::chrono::system_clock;

    CookieStore();
    ~CookieStore();
    // One store is one client's cookies: a copy would be a second jar that the client never sees.
    CookieStore(const CookieStore &) = delete;
    CookieStore &operator=(const CookieStore &) = delete;

    // RFC 6265 5.2/5.3: stores one Set-Cookie header value received from requestHost for a request
    // to requestPath, the request's path that the default-path is taken from.
    void StoreSetCookie(
        const QString &setCookieValue, const QString &requestHost, const QString &requestPath, Clock::time_point now);

    // RFC 6265 5.4: removes the expired cookies, then gives the value of the Cookie header for a
    // plain-http request to requestHost and requestPath, the request's path that cookie paths must
    // path-match: "name=value" pairs joined by "; ", longer paths first, then earlier created first.
    // Empty when no cookie applies. The cookies sent count as used now.
    QString CookieHeader(const QString &requestHost, const QString &requestPath, Clock::time_point now);

    int Count() const;

private:
    struct Cookie;
    class Jar;
    // Defined by the implementation; kept behind a pointer so that the header stays small.
    std::unique_ptr<Jar> m_jar;
};

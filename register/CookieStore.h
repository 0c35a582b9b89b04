#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <memory>

// The in-memory cookie store of the register client, by the rules of RFC 6265 for a plain-http
// user agent. It lives as long as the client and is never written to disk.
class CookieStore {
public:
    using Clock = std::chrono::system_clock;

    // RFC 6265 5.2/5.3: stores one Set-Cookie header value received from requestHost for a request
    // to requestPath (the path of the request target, without its query).
    void StoreSetCookie(const QString &setCookieValue, const QString &requestHost, const QString &requestPath,
                        Clock::time_point now);

    // RFC 6265 5.4: removes the expired cookies, then gives the value of the Cookie header for a
    // plain-http request to requestHost and requestPath: "name=value" pairs joined by "; ", longer
    // paths first, then earlier created first. Empty when no cookie applies.
    QString CookieHeader(const QString &requestHost, const QString &requestPath, Clock::time_point now);

    int Count() const;

private:
    struct Cookie;
    class Jar;
    // Defined by the implementation; kept behind a pointer so that the header stays small.
    std::shared_ptr<Jar> m_jar;
};

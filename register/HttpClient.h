#pragma once

#include "register/PageFetcher.h"
#include "register/cookies/CookieStore.h"
#include "register/http/ReplyReader.h"
#include "register/proxy/ProxyServer.h"

#include <QString>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

struct HttpClientSettings {
    // A fetch that waits this long for more reply bytes fails with "Read timed out.".
    std::chrono::milliseconds readTimeout {};
    // Zero leaves the connection attempt to the system's own limit.
    std::chrono::milliseconds connectTimeout {};
    // A fetch that has not read its whole reply this long after it began fails with "Read timed
    // out.", however steadily bytes arrive (while still connecting, as a connection attempt that
    // gets no answer); zero for no limit.
    std::chrono::milliseconds fetchTimeout {};
    // How much of one reply is read before the fetch fails.
    ReplyLimits replyLimits;
    // A service that keeps sending unasked-for bytes between two fetches makes the kept connection
    // unusable; past this much the stale input is not drained further and a new connection is made.
    std::size_t maxStaleBytes = std::size_t(16) * 1024 * 1024;
    // The cookie clock; replaced in tests whose cookies carry absolute expiry dates.
    std::function<CookieStore::Clock::time_point()> clock;
    // The proxy of each request; none, or none chosen, for a direct connection. The built-in
    // settings go direct: each front end chooses (SystemProxyChoice, --proxy).
    ProxyChoice proxy;

    // The built-in settings (TALLIMAR_READ_TIMEOUT_MS, TALLIMAR_CONNECT_TIMEOUT_MS,
    // TALLIMAR_FETCH_TIMEOUT_MS, TALLIMAR_MAX_BODY_BYTES, the system clock).
    static HttpClientSettings Defaults();
};

// The register client: one HTTP/1.1 GET per list page, with the fixed request head of the tool,
// one connection kept open between fetches while the service allows it, and the service's cookies
// kept for the whole run. Blocking, with deadlines; one fetch at a time. Through a proxy the same
// request goes to the proxy in absolute form over a connection to the proxy, kept the same way.
class HttpClient : public PageFetcher
{
public:
    explicit HttpClient(HttpClientSettings settings = HttpClientSettings::Defaults());
    ~HttpClient() override;
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    QString FetchListPage(const QString &address) override;
    FetchedPage FetchPage(const QString &address) override;

    const CookieStore &Cookies() const;
    bool IsConnected() const;

private:
    class Session;
    std::unique_ptr<Session> m_session;
};

#include "register/HttpClient.h"

#include "BuildSettings.h"
#include "base/TallimarError.h"
#include "register/FetchFailure.h"
#include "register/charset/PageDecoding.h"
#include "register/http/ReplyReader.h"
#include "register/http/RequestHead.h"
#include "register/proxy/ProxyFailure.h"
#include "register/transport/Connection.h"

HttpClientSettings HttpClientSettings::Defaults()
{
    HttpClientSettings settings;
    settings.readTimeout = std::chrono::milliseconds(BuildSettings::ReadTimeoutMs);
    settings.connectTimeout = std::chrono::milliseconds(BuildSettings::ConnectTimeoutMs);
    settings.fetchTimeout = std::chrono::milliseconds(BuildSettings::FetchTimeoutMs);
    settings.clock = [] { return CookieStore::Clock::now(); };
    return settings;
}

namespace
{

// The request's path for cookies, when they are stored and when they are sent, is the directory of
// the target: up to and including its last "/" ("/cpcc/" for the list pages).
QString CookiePathOf(const ServiceUrl &url)
{
    const QString path = url.Path();
    return path.first(path.lastIndexOf(u'/') + 1);
}

// Where the connection of a request goes: the proxy, or the register's host itself.
struct Endpoint {
    QString host;
    int port = 0;
};

Endpoint EndpointOf(const ServiceUrl &url, const std::optional<ProxyServer> &proxy)
{
    return proxy ? Endpoint { proxy->host, proxy->port } : Endpoint { url.host, url.port };
}

QByteArray RequestHeadFor(const ServiceUrl &url, const QString &cookies, const std::optional<ProxyServer> &proxy)
{
    return proxy ? ProxyRequestHead(url, cookies, proxy->Authorization()) : RequestHead(url, cookies);
}

} // namespace

class HttpClient::Session
{
public:
    explicit Session(HttpClientSettings settings)
        : m_settings(std::move(settings))
        , m_connection(m_settings.readTimeout, m_settings.connectTimeout, m_settings.maxStaleBytes)
    {
    }

    FetchedPage Fetch(const QString &address);

    HttpClientSettings m_settings;
    Connection m_connection;
    CookieStore m_cookies;

private:
    void StartClock();
    void PrepareConnection(const Endpoint &endpoint);
    void Connect(const Endpoint &endpoint, const std::optional<ProxyServer> &proxy);
    Reply Exchange(const ServiceUrl &url, const QByteArray &head, const std::optional<ProxyServer> &proxy);
    void StoreCookies(const HeaderList &headers, const ServiceUrl &url);
};

FetchedPage HttpClient::Session::Fetch(const QString &address)
{
    const ServiceUrl url = ParseServiceUrl(address);
    const std::optional<ProxyServer> proxy = m_settings.proxy ? m_settings.proxy(url) : std::nullopt;
    StartClock();
    PrepareConnection(EndpointOf(url, proxy));
    const QString cookies = m_cookies.CookieHeader(url.host, CookiePathOf(url), m_settings.clock());
    Reply reply = Exchange(url, RequestHeadFor(url, cookies, proxy), proxy);
    if (!reply.keepAlive)
        m_connection.Close();
    if (proxy && IsProxyStatus(reply.statusCode))
        throw ProxyError::Answered(*proxy, reply.statusLine);
    // Redirects are not followed and no credentials are offered: every other status ends the fetch.
    if (!IsSuccessStatus(reply.statusCode))
        throw TallimarError(reply.statusLine);
    if (reply.statusCode == 204)
        return {};
    return { BodyToText(reply.headers, reply.body), reply.bodyCutShort };
}

void HttpClient::Session::StartClock()
{
    if (m_settings.fetchTimeout.count() > 0)
        m_connection.SetDeadline(std::chrono::steady_clock::now() + m_settings.fetchTimeout);
    else
        m_connection.SetDeadline(std::nullopt);
}

// The connection kept from the previous fetch is used only for the same host and port, and only
// while the service has not closed it; a dead one is noticed before the request is written.
void HttpClient::Session::PrepareConnection(const Endpoint &endpoint)
{
    if (!m_connection.IsOpenTo(endpoint.host, endpoint.port))
        m_connection.Close();
    m_connection.DropStaleInput();
}

// One request and its reply. A failure on the way leaves the connection closed; the request is
// never sent again.
Reply HttpClient::Session::Exchange(
    const ServiceUrl &url, const QByteArray &head, const std::optional<ProxyServer> &proxy)
{
    try {
        if (!m_connection.IsOpen())
            Connect(EndpointOf(url, proxy), proxy);
        m_connection.Write(head);
        ReplyReader reader(m_connection, m_settings.replyLimits);
        return reader.ReadReply([&](const HeaderList &headers) { StoreCookies(headers, url); });
    } catch (...) {
        m_connection.Close();
        throw;
    }
}

// A proxy that cannot be reached is the proxy's failure, not the register's.
void HttpClient::Session::Connect(const Endpoint &endpoint, const std::optional<ProxyServer> &proxy)
{
    try {
        m_connection.Open(endpoint.host, endpoint.port);
    } catch (const TallimarError &error) {
        if (!proxy)
            throw;
        throw ProxyError::Unreachable(*proxy, error.Message(), IsTransientFetchFailure(error));
    }
}

// Every Set-Cookie of every head, whatever its status.
void HttpClient::Session::StoreCookies(const HeaderList &headers, const ServiceUrl &url)
{
    const auto now = m_settings.clock();
    for (const QString &value : headers.Values(QStringLiteral("Set-Cookie")))
        m_cookies.StoreSetCookie(value, url.host, CookiePathOf(url), now);
}

HttpClient::HttpClient(HttpClientSettings settings)
    : m_session(std::make_unique<Session>(std::move(settings)))
{
}

HttpClient::~HttpClient() = default;

QString HttpClient::FetchListPage(const QString &address)
{
    return m_session->Fetch(address).text;
}

FetchedPage HttpClient::FetchPage(const QString &address)
{
    return m_session->Fetch(address);
}

const CookieStore &HttpClient::Cookies() const
{
    return m_session->m_cookies;
}

bool HttpClient::IsConnected() const
{
    return m_session->m_connection.IsOpen();
}

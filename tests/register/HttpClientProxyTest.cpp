#include "base/TallimarError.h"
#include "register/FetchFailure.h"
#include "register/HttpClient.h"
#include "register/RegisterAddress.h"
#include "register/proxy/ProxyFailure.h"
#include "support/QtPrinters.h"
#include "support/RegisterSimulator.h"
#include "support/ScriptedServer.h"
#include "support/Tinyproxy.h"

#include <asio.hpp>
#include <gtest/gtest.h>

namespace
{

using namespace std::chrono_literals;

const QByteArray FixedHeaders = "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
                                "Accept-Encoding: identity\r\n"
                                "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n";
const QByteArray Ok = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
// The register as the proxy is told of it: a host of its own that no test resolves.
const QString RegisterBase = QStringLiteral("http://www.ccopyright.com.cn");

HttpClientSettings Through(const std::optional<ProxyServer> &proxy)
{
    HttpClientSettings settings = HttpClientSettings::Defaults();
    settings.readTimeout = 10s;
    settings.proxy = [proxy](const ServiceUrl &) { return proxy; };
    return settings;
}

ProxyServer ProxyAt(const ScriptedServer &server, const QString &credentials = {})
{
    return ParseProxyUrl("http://" + credentials + "127.0.0.1:" + QString::number(server.Port()));
}

QByteArray ProxiedNumberRequest(const QByteArray &number, const QByteArray &extraHeaders = {})
{
    return "GET http://www.ccopyright.com.cn/cpcc/RRegisterAction.do?method=list&no=fck&sql_name=&sql_regnum=" + number
        + "&sql_author=&curPage=1&count=40&sortOrder=&sortLabel= HTTP/1.1\r\nHost: www.ccopyright.com.cn\r\n"
        + FixedHeaders + extraHeaders + "\r\n";
}

QString FailureOf(HttpClient &client, const QString &address, bool *transient = nullptr)
{
    try {
        client.FetchListPage(address);
    } catch (const ProxyError &error) {
        if (transient)
            *transient = IsTransientFetchFailure(error);
        return error.Message();
    } catch (const TallimarError &error) {
        return QStringLiteral("(not the proxy's) ") + error.Message();
    }
    return QStringLiteral("(no failure)");
}

// RFC 9112 3.2.2: the absolute form to the proxy, the same header lines, the cookie of the first
// reply sent back, the credentials as Basic, all over one connection to the proxy.
TEST(HttpClientProxy, SendsAbsoluteFormWithTheSameHeadsOverOneConnection)
{
    ScriptedServer proxy(
        { { "HTTP/1.1 200 OK\r\nSet-Cookie: JSESSIONID=A1B2\r\nContent-Length: 5\r\n\r\nfirst" }, { Ok }, { Ok } });
    HttpClient client(Through(ProxyAt(proxy, "alice:s3cret@")));
    EXPECT_EQ(client.FetchListPage(NumberLookupAddress("2013SR0000001", RegisterBase)), "first");
    EXPECT_EQ(client.FetchListPage(NumberLookupAddress("2013SR0000002", RegisterBase)), "ok");
    EXPECT_EQ(client.FetchListPage(HolderLookupAddress("ACME%20Ltd", "http://127.0.0.1:8080")), "ok");

    const QByteArray authorization = "Proxy-Authorization: Basic " + QByteArray("alice:s3cret").toBase64() + "\r\n";
    const QByteArray holderRequest
        = "GET http://127.0.0.1:8080/cpcc/RRegisterAction.do?method=list&no=fck&sql_name=&sql_regnum=&sql_author="
          "ACME%20Ltd&curPage=1&count=40&sortOrder=&sortLabel= HTTP/1.1\r\nHost: 127.0.0.1:8080\r\n"
        + FixedHeaders + authorization + "\r\n";
    ASSERT_EQ(proxy.ConnectionCount(), 1);
    EXPECT_EQ(proxy.Received()[0],
        ProxiedNumberRequest("2013SR0000001", authorization)
            + ProxiedNumberRequest("2013SR0000002", authorization + "Cookie: JSESSIONID=A1B2\r\n") + holderRequest);
}

TEST(HttpClientProxy, ChoiceOfNoProxyKeepsTheDirectRequest)
{
    ScriptedServer server({ { Ok } });
    HttpClient client(Through(std::nullopt));
    EXPECT_EQ(client.FetchListPage(NumberLookupAddress("2013SR0060565", server.Base())), "ok");
    EXPECT_EQ(server.Received()[0],
        "GET /cpcc/RRegisterAction.do?method=list&no=fck&sql_name=&sql_regnum=2013SR0060565&sql_author=&curPage=1"
        "&count=40&sortOrder=&sortLabel= HTTP/1.1\r\nHost: 127.0.0.1:"
            + QByteArray::number(server.Port()) + "\r\n" + FixedHeaders + "\r\n");
}

struct ProxyStatusCase {
    const char *name;
    QByteArray reply;
    QString statusLine;
    bool proxys;
};

void PrintTo(const ProxyStatusCase &row, std::ostream *out)
{
    *out << row.name;
}

class HttpClientProxyStatus : public testing::TestWithParam<ProxyStatusCase>
{
};

TEST_P(HttpClientProxyStatus, ProxysOwnAnswerNamesTheProxyAndNotItsCredentials)
{
    const ProxyStatusCase &row = GetParam();
    ScriptedServer proxy({ { row.reply } });
    HttpClient client(Through(ProxyAt(proxy, "alice:s3cret@")));
    const QString message = FailureOf(client, NumberLookupAddress("2013SR0000001", RegisterBase));
    const QString expected = row.proxys
        ? QStringLiteral("The proxy http://127.0.0.1:%1 refused the request: %2").arg(proxy.Port()).arg(row.statusLine)
        : QStringLiteral("(not the proxy's) ") + row.statusLine;
    EXPECT_EQ(message, expected);
    EXPECT_FALSE(message.contains(QLatin1String("s3cret")));
    EXPECT_FALSE(message.contains(QLatin1String("alice")));
}

const ProxyStatusCase ProxyStatusCases[] = {
    { "CredentialsWanted",
        "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"corp\"\r\n"
        "Content-Length: 0\r\n\r\n",
        "HTTP/1.1 407 Proxy Authentication Required", true },
    { "BadGateway", "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 502 Bad Gateway", true },
    { "Unavailable", "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\n\r\n",
        "HTTP/1.1 503 Service Unavailable", true },
    { "RegistersOwnNotFoundPassedOn", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 404 Not Found",
        false },
};

INSTANTIATE_TEST_SUITE_P(Rows, HttpClientProxyStatus, testing::ValuesIn(ProxyStatusCases),
    [](const testing::TestParamInfo<ProxyStatusCase> &info) { return std::string(info.param.name); });

// A port that nothing listens on: the connection to the proxy is refused, which passes.
TEST(HttpClientProxy, RefusedConnectionToTheProxyNamesTheProxyAndMayPass)
{
    int port = 0;
    {
        asio::io_context io;
        asio::ip::tcp::acceptor acceptor(io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0));
        port = acceptor.local_endpoint().port();
    }
    HttpClient client(Through(ParseProxyUrl(QStringLiteral("http://alice:s3cret@127.0.0.1:%1").arg(port))));
    bool transient = false;
    const QString message = FailureOf(client, NumberLookupAddress("2013SR0000001", RegisterBase), &transient);
    EXPECT_EQ(message,
        QStringLiteral("The proxy http://127.0.0.1:%1 cannot be reached: Socket Error # 10061\r\nConnection refused.")
            .arg(port));
    EXPECT_TRUE(transient);
}

// The register simulator through Debian's tinyproxy: the page arrives, and the proxy took it.
TEST(HttpClientProxy, FetchesThroughARealProxy)
{
    if (!Tinyproxy::Program())
        GTEST_SKIP() << Tinyproxy::MissingMessage().toStdString();
    RegisterSimulator simulator;
    Tinyproxy tinyproxy(QStringLiteral("alice"), QStringLiteral("s3cret"));
    HttpClient withCredentials(
        Through(ParseProxyUrl("http://alice:s3cret@127.0.0.1:" + QString::number(tinyproxy.Port()))));
    const QString page = withCredentials.FetchListPage(NumberLookupAddress("2013SR0000001", simulator.ServiceBase()));
    EXPECT_TRUE(page.contains(QLatin1String("datacell")));
    EXPECT_EQ(tinyproxy.RequestsHolding(QStringLiteral("GET http://127.0.0.1:%1/cpcc/").arg(simulator.Port())), 1);

    HttpClient without(Through(ParseProxyUrl(tinyproxy.Url())));
    EXPECT_TRUE(FailureOf(without, NumberLookupAddress("2013SR0000002", simulator.ServiceBase()))
                    .contains(QLatin1String("407")));
}

} // namespace

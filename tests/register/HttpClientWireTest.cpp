#include "base/TallimarError.h"
#include "register/HttpClient.h"
#include "register/RegisterAddress.h"
#include "support/QtPrinters.h"
#include "support/ScriptedServer.h"

#include <asio.hpp>
#include <gtest/gtest.h>
#include <thread>

namespace
{

using After = ScriptedServer::After;
using namespace std::chrono_literals;

const QByteArray FixedHeaders = "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
                                "Accept-Encoding: identity\r\n"
                                "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n";
const QByteArray Ok = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";

// A read time-out that bounds every test; no test waits for it unless it means to.
HttpClientSettings TestSettings(std::chrono::milliseconds readTimeout = 10s)
{
    HttpClientSettings settings = HttpClientSettings::Defaults();
    settings.readTimeout = readTimeout;
    return settings;
}

// The request head of a number lookup to the server, as it must arrive byte for byte.
QByteArray NumberRequest(const ScriptedServer &server, const QByteArray &number, const QByteArray &cookie = {})
{
    QByteArray head = "GET /cpcc/RRegisterAction.do?method=list&no=fck&sql_name=&sql_regnum=" + number
        + "&sql_author=&curPage=1&count=40&sortOrder=&sortLabel= HTTP/1.1\r\n"
          "Host: 127.0.0.1:"
        + QByteArray::number(server.Port()) + "\r\n" + FixedHeaders;
    if (!cookie.isEmpty())
        head += "Cookie: " + cookie + "\r\n";
    return head + "\r\n";
}

QString FetchNumber(HttpClient &client, const ScriptedServer &server, const QString &number)
{
    return client.FetchListPage(NumberLookupAddress(number, server.Base()));
}

QString FailureMessage(HttpClient &client, const QString &address)
{
    try {
        client.FetchListPage(address);
    } catch (const TallimarError &error) {
        return error.Message();
    }
    return QStringLiteral("(no failure)");
}

TEST(HttpClientWire, SendsTheExactRequestHeadsOverOneConnection)
{
    ScriptedServer server({ { Ok }, { Ok } });
    HttpClient client(TestSettings());
    EXPECT_EQ(FetchNumber(client, server, "2013SR0060565"), "ok");
    EXPECT_EQ(client.FetchListPage(HolderLookupAddress("ACME%20Ltd", server.Base())), "ok");

    const QByteArray holderRequest
        = "GET /cpcc/RRegisterAction.do?method=list&no=fck&sql_name=&sql_regnum=&sql_author=ACME%20Ltd"
          "&curPage=1&count=40&sortOrder=&sortLabel= HTTP/1.1\r\nHost: 127.0.0.1:"
        + QByteArray::number(server.Port()) + "\r\n" + FixedHeaders + "\r\n";
    ASSERT_EQ(server.ConnectionCount(), 1);
    EXPECT_EQ(server.Received()[0], NumberRequest(server, "2013SR0060565") + holderRequest);
}

TEST(HttpClientWire, KeepsConnectionAndSendsBackCookieOfFirstReply)
{
    ScriptedServer server({ { "HTTP/1.1 200 OK\r\nSet-Cookie: JSESSIONID=A1B2\r\nContent-Length: 5\r\n\r\nfirst" },
        { "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n6\r\nsecond\r\n0\r\n\r\n" },
        { "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nthird" } });
    HttpClient client(TestSettings());
    EXPECT_EQ(FetchNumber(client, server, "2013SR0000001"), "first");
    EXPECT_EQ(FetchNumber(client, server, "2013SR0000002"), "second");
    EXPECT_EQ(FetchNumber(client, server, "2013SR0000003"), "third");
    EXPECT_TRUE(client.IsConnected());
    ASSERT_EQ(server.ConnectionCount(), 1);
    EXPECT_EQ(server.Received()[0],
        NumberRequest(server, "2013SR0000001") + NumberRequest(server, "2013SR0000002", "JSESSIONID=A1B2")
            + NumberRequest(server, "2013SR0000003", "JSESSIONID=A1B2"));
}

struct ReuseCase {
    const char *name;
    ScriptedServer::Reply first;
    QString firstText;
    int connections;
};

void PrintTo(const ReuseCase &row, std::ostream *out)
{
    *out << row.name;
}

class HttpClientReuse : public testing::TestWithParam<ReuseCase>
{
};

TEST_P(HttpClientReuse, NextFetchConnectsAgainOnlyWhenTheReplySaysSo)
{
    const ReuseCase &row = GetParam();
    ScriptedServer server({ row.first, { Ok } });
    HttpClient client(TestSettings());
    EXPECT_EQ(FetchNumber(client, server, "2013SR0000001"), row.firstText);
    if (row.first.after == After::Close) {
        ASSERT_TRUE(server.WaitForClosedConnections(1));
    }
    EXPECT_EQ(FetchNumber(client, server, "2013SR0000002"), "ok");
    EXPECT_EQ(server.ConnectionCount(), row.connections);
    EXPECT_EQ(server.RequestCount(), 2);
}

const ReuseCase ReuseCases[] = {
    { "PlainReplyReused", { "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n1" }, "1", 1 },
    { "ConnectionCloseHonouredEvenIfServerKeepsOpen",
        { "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 1\r\n\r\n1" }, "1", 2 },
    { "ReadToClose", { "HTTP/1.1 200 OK\r\n\r\nto the end", After::Close }, "to the end", 2 },
    { "IdleConnectionClosedByServerNoticed", { "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n1", After::Close }, "1",
        2 },
    { "UnreadBytesOfReplyDiscarded", { "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n1HTTP/1.1 500 Stale\r\n\r\n" }, "1",
        1 },
    { "SplitWritesOfChunkedReply",
        { "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nspli\r\n1;x\r\nt\r\n0\r\n\r\n", After::KeepOpen,
            5 },
        "split", 1 },
    // The rest of that body must not be read as the next reply (nor as trailers).
    { "NonHexChunkSizeEndsBodyAndConnection",
        { "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nhalf\r\nzz\r\n"
          "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nstale\r\n\r\n" },
        "half", 2 },
};

INSTANTIATE_TEST_SUITE_P(
    Connections, HttpClientReuse, testing::ValuesIn(ReuseCases), [](const auto &info) { return info.param.name; });

// A service that floods the kept connection with unasked-for bytes between two fetches: the client
// drains no more than its limit, gives the connection up and connects again. (Bytes within the
// limit are drained and the connection kept: UnreadBytesOfReplyDiscarded above.)
TEST(HttpClientWire, FloodOfUnaskedBytesPastTheLimitEndsTheKeptConnection)
{
    ScriptedServer server({ { Ok + QByteArray(256 * 1024, 'x') }, { Ok } });
    HttpClientSettings settings = TestSettings();
    settings.maxStaleBytes = 1000;
    HttpClient client(settings);
    EXPECT_EQ(FetchNumber(client, server, "2013SR0000001"), "ok");
    // Time for the flood to reach the client's side of the connection before the next fetch.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(FetchNumber(client, server, "2013SR0000002"), "ok");
    EXPECT_EQ(server.ConnectionCount(), 2);
    EXPECT_EQ(server.RequestCount(), 2);
}

TEST(HttpClientWire, OtherHostClosesTheConnection)
{
    ScriptedServer first({ { Ok }, { Ok } });
    ScriptedServer second({ { Ok } });
    HttpClient client(TestSettings());
    FetchNumber(client, first, "1");
    FetchNumber(client, second, "2");
    FetchNumber(client, first, "3");
    EXPECT_EQ(first.ConnectionCount(), 2);
    EXPECT_EQ(second.ConnectionCount(), 1);
}

struct FailureCase {
    const char *name;
    ScriptedServer::Reply reply;
    QString message;
    // Whether the connection of the failed fetch is kept for the next one.
    bool staysConnected;
    // Whether the next request carries the cookie "seen=1" set by the failed reply's head.
    bool cookieKept;
    // Short limits where the row is about one, so that no test sends or waits much.
    ReplyLimits limits {};
    std::chrono::milliseconds fetchTimeout = 10s;
};

void PrintTo(const FailureCase &row, std::ostream *out)
{
    *out << row.name;
}

class HttpClientFailure : public testing::TestWithParam<FailureCase>
{
};

// Whether this system's sockets report a reset that arrives right behind data, once the data is
// read, as a reset. Wine reads it as the end of the stream.
bool SocketsReportResetBehindData()
{
    ScriptedServer server({ { "HTTP/1.1 200 OK\r\n\r\npart", After::Reset } });
    asio::io_context io;
    asio::ip::tcp::socket socket(io);
    socket.connect({ asio::ip::make_address_v4("127.0.0.1"), static_cast<asio::ip::port_type>(server.Port()) });
    asio::write(socket, asio::buffer(std::string_view("GET / HTTP/1.1\r\n\r\n")));
    if (!server.WaitForClosedConnections(1))
        return true;
    std::error_code error;
    char buffer[256];
    while (!error)
        socket.read_some(asio::buffer(buffer), error);
    return error != asio::error::eof;
}

// The failed fetch, then one more that must work: on the kept connection or on a new one, with the
// cookies of the failed head where it was read, and without the failed request sent again.
TEST_P(HttpClientFailure, FailsWithMessageAndLeavesConnectionAndCookiesAsTheyShouldBe)
{
    const FailureCase &row = GetParam();
    if (row.reply.after == After::Reset && !row.reply.bytes.isEmpty() && !SocketsReportResetBehindData())
        GTEST_SKIP() << "this system's sockets read a reset right behind data as the end of the stream";
    ScriptedServer server({ row.reply, { Ok } });
    HttpClientSettings settings = TestSettings();
    settings.replyLimits = row.limits;
    settings.fetchTimeout = row.fetchTimeout;
    HttpClient client(settings);
    EXPECT_EQ(FailureMessage(client, NumberLookupAddress("2013SR0000001", server.Base())), row.message);
    EXPECT_EQ(client.IsConnected(), row.staysConnected);
    EXPECT_EQ(server.RequestCount(), 1);

    EXPECT_EQ(FetchNumber(client, server, "2013SR0000002"), "ok");
    const QByteArray cookie = row.cookieKept ? "seen=1" : "";
    const QList<QByteArray> received = server.Received();
    ASSERT_EQ(received.size(), row.staysConnected ? 1 : 2);
    EXPECT_TRUE(received.last().endsWith(NumberRequest(server, "2013SR0000002", cookie)));
}

const QByteArray LongHeader = "X-Long: " + QByteArray(20000, 'a') + "\r\n";

const FailureCase FailureCases[] = {
    { "ResetBeforeReply", { "", After::Reset }, "Socket Error # 10054\r\nConnection reset by peer.", false, false },
    { "ResetInsideBody", { "HTTP/1.1 200 OK\r\nSet-Cookie: seen=1\r\nContent-Length: 100\r\n\r\npart", After::Reset },
        "Socket Error # 10054\r\nConnection reset by peer.", false, true },
    { "CloseBeforeStatusLine", { "", After::Close }, "Connection Closed Gracefully.", false, false },
    { "CloseInsideChunkedBody",
        { "HTTP/1.1 200 OK\r\nSet-Cookie: seen=1\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nshort", After::Close },
        "Connection Closed Gracefully.", false, true },
    { "NotFoundKeepsConnection",
        { "HTTP/1.1 404 Not Found\r\nSet-Cookie: seen=1\r\nContent-Length: 9\r\n\r\nnot found" },
        "HTTP/1.1 404 Not Found", true, true },
    { "NotFoundWithConnectionClose", { "HTTP/1.1 404 Not Found\r\nConnection: close\r\nContent-Length: 0\r\n\r\n" },
        "HTTP/1.1 404 Not Found", false, false },
    { "ServerErrorReadToClose", { "HTTP/1.1 500 Internal Server Error\r\n\r\n<h1>error</h1>", After::Close },
        "HTTP/1.1 500 Internal Server Error", false, false },
    { "RedirectNotFollowed",
        { "HTTP/1.1 302 Moved Temporarily\r\nLocation: /cpcc/elsewhere.do\r\nSet-Cookie: seen=1\r\n"
          "Content-Length: 6\r\n\r\nmoved!" },
        "HTTP/1.1 302 Moved Temporarily", true, true },
    { "StatusLineWithoutCode", { "NOT HTTP\r\nContent-Length: 0\r\n\r\n" }, "NOT HTTP", true, false },
    { "OverLongHeaderLine", { "HTTP/1.1 200 OK\r\n" + LongHeader + "\r\nok" }, "Max line length exceeded.", false,
        false },
    // A service that never ends its head or its body: the fetch ends at the limit, not at the
    // service's will, and the connection goes with it.
    { "EndlessHeadOfShortLines",
        { .bytes = "HTTP/1.1 200 OK\r\nSet-Cookie: seen=1\r\n", .endless = QByteArray("X: a\r\n").repeated(100) },
        "Max header count exceeded.", false, false, { .headerFields = 500 } },
    { "EndlessHeadOfLongLines",
        { .bytes = "HTTP/1.1 200 OK\r\nSet-Cookie: seen=1\r\n", .endless = "X-Pad: " + QByteArray(8000, 'a') + "\r\n" },
        "Max header size exceeded.", false, false, { .headBytes = 64 * 1024 } },
    { "EndlessBody",
        { .bytes = "HTTP/1.1 200 OK\r\nSet-Cookie: seen=1\r\n\r\n", .endless = QByteArray(16 * 1024, 'x') },
        "Max body size exceeded.", false, true, { .bodyBytes = 256 * 1024 } },
    { "EndlessChunkedBody",
        { .bytes = "HTTP/1.1 200 OK\r\nSet-Cookie: seen=1\r\nTransfer-Encoding: chunked\r\n\r\n",
            .endless = "4000\r\n" + QByteArray(16 * 1024, 'x') + "\r\n" },
        "Max body size exceeded.", false, true, { .bodyBytes = 256 * 1024 } },
    { "EndlessTrailers",
        { .bytes = "HTTP/1.1 200 OK\r\nSet-Cookie: seen=1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n",
            .endless = QByteArray("X-Trailer: t\r\n").repeated(50) },
        "Max header count exceeded.", false, true, { .headerFields = 300 } },
    // The head at once, then one byte of the body every 20 ms, well within the read time-out.
    { "DrippingBodyEndsAtFetchTimeout",
        { .bytes = "HTTP/1.1 200 OK\r\nSet-Cookie: seen=1\r\nContent-Length: 150\r\n\r\n",
            .splitPause = 20ms,
            .endless = "x" },
        "Read timed out.", false, true, {}, 500ms },
    // The wait for a redirect's body is part of the fetch.
    { "RedirectBodyWaitEndsAtFetchTimeout",
        { "HTTP/1.1 302 Found\r\nSet-Cookie: seen=1\r\nContent-Length: 4\r\n\r\n", After::Stall }, "Read timed out.",
        false, true, {}, 300ms },
};

INSTANTIATE_TEST_SUITE_P(
    Failures, HttpClientFailure, testing::ValuesIn(FailureCases), [](const auto &info) { return info.param.name; });

// Cookies past what the store holds (RFC 6265 6.1): the next request carries the 50 the store
// keeps for the host, the last ones set, and none of the oversized ones.
TEST(HttpClientWire, CookieFloodLeavesABoundedCookieLine)
{
    QByteArray flood = "HTTP/1.1 200 OK\r\n";
    for (int i = 0; i < 200; ++i) {
        flood += "Set-Cookie: c" + QByteArray::number(i) + "=v\r\n";
        if (i % 40 == 0)
            flood += "Set-Cookie: big" + QByteArray::number(i) + "=" + QByteArray(5000, 'b') + "\r\n";
    }
    ScriptedServer server({ { flood + "Content-Length: 2\r\n\r\nok" }, { Ok } });
    HttpClient client(TestSettings());
    FetchNumber(client, server, "2013SR0000001");
    FetchNumber(client, server, "2013SR0000002");

    QStringList kept;
    for (int i = 150; i < 200; ++i)
        kept.append(QStringLiteral("c%1=v").arg(i));
    ASSERT_EQ(server.ConnectionCount(), 1);
    EXPECT_TRUE(server.Received()[0].endsWith(NumberRequest(server, "2013SR0000002", kept.join("; ").toLatin1())));
    EXPECT_EQ(client.Cookies().Count(), 50);
}

// The request's path for cookies is the directory of the target, "/cpcc/": a cookie whose Path
// names the list page itself does not apply to it.
TEST(HttpClientWire, CookiePathsMatchTheDirectoryOfTheTarget)
{
    ScriptedServer server({ { "HTTP/1.1 200 OK\r\n"
                              "Set-Cookie: page=1; Path=/cpcc/RRegisterAction.do\r\n"
                              "Set-Cookie: directory=2; Path=/cpcc/\r\n"
                              "Set-Cookie: parent=3; Path=/cpcc\r\n"
                              "Set-Cookie: default=4\r\n"
                              "Set-Cookie: prefix=5; Path=/cpcc/R\r\n"
                              "Set-Cookie: root=6; Path=/\r\n"
                              "Content-Length: 2\r\n\r\nok" },
        { Ok } });
    HttpClient client(TestSettings());
    FetchNumber(client, server, "2013SR0000001");
    FetchNumber(client, server, "2013SR0000002");
    EXPECT_TRUE(server.Received()[0].endsWith(
        NumberRequest(server, "2013SR0000002", "directory=2; parent=3; default=4; root=6")));
}

TEST(HttpClientWire, StalledReplyFailsWithReadTimeOutAndClosesConnection)
{
    ScriptedServer server({ { "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nslow", After::Stall } });
    HttpClient client(TestSettings(200ms));
    EXPECT_EQ(FailureMessage(client, NumberLookupAddress("2013SR0000001", server.Base())), "Read timed out.");
    EXPECT_FALSE(client.IsConnected());
}

TEST(HttpClientWire, ClosedPortIsRefused)
{
    int port = 0;
    {
        asio::io_context io;
        asio::ip::tcp::acceptor acceptor(io, { asio::ip::address_v4::loopback(), 0 });
        port = acceptor.local_endpoint().port();
    }
    HttpClient client(TestSettings());
    EXPECT_EQ(FailureMessage(client, NumberLookupAddress("1", QStringLiteral("http://127.0.0.1:%1").arg(port))),
        "Socket Error # 10061\r\nConnection refused.");
    EXPECT_FALSE(client.IsConnected());
}

struct PageCase {
    const char *name;
    ScriptedServer::Reply reply;
    QString text;
};

void PrintTo(const PageCase &row, std::ostream *out)
{
    *out << row.name;
}

class HttpClientPage : public testing::TestWithParam<PageCase>
{
};

TEST_P(HttpClientPage, GivesThePageText)
{
    ScriptedServer server({ GetParam().reply });
    HttpClient client(TestSettings());
    EXPECT_EQ(FetchNumber(client, server, "2013SR0060565"), GetParam().text);
}

const QByteArray Gzip("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\xcb\xcf\x06\x00\x47\xdd\xdc\x79\x02\x00\x00\x00", 22);

const PageCase PageCases[] = {
    { "ContinueThenOk", { "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nbody" }, "body" },
    { "NoContentIsEmpty", { "HTTP/1.1 204 No Content\r\n\r\n" }, "" },
    { "CleanCloseBeforeContentLength",
        { "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n" + QByteArray(3000, 'x'), After::Close },
        QString(3000, u'x') },
    { "GzipBodyNotDecompressed",
        { "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Encoding: gzip\r\nContent-Length: 22\r\n\r\n" + Gzip },
        QString::fromLatin1(Gzip) },
    { "DeclaredCharset",
        { "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=UTF-8\r\nContent-Length: 6\r\n\r\n北京" },
        QString::fromUtf8("北京") },
};

INSTANTIATE_TEST_SUITE_P(
    Pages, HttpClientPage, testing::ValuesIn(PageCases), [](const auto &info) { return info.param.name; });

} // namespace

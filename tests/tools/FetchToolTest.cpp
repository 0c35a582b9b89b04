#include "register/RegisterAddress.h"
#include "support/QtPrinters.h"
#include "support/ScriptedServer.h"
#include "support/TestPaths.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace
{

struct ToolRun {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

ToolRun RunFetchTool(const QStringList &addresses)
{
    QProcess tool;
    tool.start(TestPaths::FetchTool(), addresses);
    EXPECT_TRUE(tool.waitForFinished(60000));
    return { tool.exitCode(), tool.readAllStandardOutput(), tool.readAllStandardError() };
}

TEST(FetchTool, WritesEveryPageAsUtf8OverOneConnection)
{
    ScriptedServer server(
        { { "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=GBK\r\nSet-Cookie: s=1\r\nContent-Length: 4\r\n\r\n"
            "\xB1\xB1\xBE\xA9" },
            { "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n<p>" } });
    const ToolRun run = RunFetchTool(
        { NumberLookupAddress("2013SR0000001", server.Base()), HolderLookupAddress("ACME%20Ltd", server.Base()) });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QString::fromUtf8("北京<p>").toUtf8());
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(server.ConnectionCount(), 1);
    EXPECT_TRUE(server.Received()[0].contains("\r\nCookie: s=1\r\n"));
}

TEST(FetchTool, FailureWritesTheMessageAndEndsTheRun)
{
    ScriptedServer server({ { "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nfirst" },
        { "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n" },
        { "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nthird" } });
    const ToolRun run = RunFetchTool({ NumberLookupAddress("1", server.Base()), NumberLookupAddress("2", server.Base()),
        NumberLookupAddress("3", server.Base()) });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "first");
    EXPECT_EQ(run.err, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(server.RequestCount(), 2);
}

} // namespace

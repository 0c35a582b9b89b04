// tallimar-cli's requests through a proxy: --proxy, --no-proxy and the system's proxy, against
// Debian's tinyproxy in front of the register simulator.
#include "cli/CliEnvironment.h"
#include "cli/CliRun.h"
#include "cli/CliRunner.h"
#include "register/proxy/ProxyVariables.h"
#include "support/Tinyproxy.h"

#include <QHash>
#include <asio.hpp>

namespace
{

using CliProxyTest = CliRunner;

const QString Fixed = QStringLiteral("2013SR0");

// http_proxy as the system would give it to the program, without touching the test's own
// environment.
ProxyChoice HttpProxyVariable(const QString &proxyUrl, const QString &noProxy = {})
{
    const QHash<QString, QString> values { { "http_proxy", proxyUrl }, { "no_proxy", noProxy } };
    return VariablesProxyChoice([values](const char *name) { return values.value(QString::fromLatin1(name)); });
}

// A port on 127.0.0.1 that nothing listens on: a proxy that refuses every connection.
QString RefusingProxy(const QString &credentials = {})
{
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    return "http://" + credentials + "127.0.0.1:" + QString::number(acceptor.local_endpoint().port());
}

TEST_F(CliProxyTest, RangeAndHolderThroughARealProxyWriteWhatTheyWriteDirect)
{
    if (!Tinyproxy::Program())
        GTEST_SKIP() << Tinyproxy::MissingMessage().toStdString();
    const QStringList range { "range", Fixed, "60560", "60563", "--all" };
    const QStringList holder { "holder", "Northwind Software Co., Ltd." };
    ASSERT_EQ(Run(range + QStringList { "--no-proxy" }), ExitStatus::Done) << errors.toStdString();
    const QByteArray directRange = output;
    ASSERT_EQ(Run(holder), ExitStatus::Done) << errors.toStdString();
    const QByteArray directHolder = output;

    Tinyproxy tinyproxy(QStringLiteral("alice"), QStringLiteral("s3cret"));
    const QString withCredentials = "http://alice:s3cret@127.0.0.1:" + QString::number(tinyproxy.Port());
    EXPECT_EQ(Run(range + QStringList { "--proxy", withCredentials }), ExitStatus::Done) << errors.toStdString();
    EXPECT_EQ(output, directRange);
    systemProxy = HttpProxyVariable(withCredentials);
    EXPECT_EQ(Run(holder), ExitStatus::Done) << errors.toStdString();
    EXPECT_EQ(output, directHolder);

    const QString target = QStringLiteral("GET http://127.0.0.1:%1/cpcc/RRegisterAction.do").arg(simulator.Port());
    EXPECT_EQ(tinyproxy.RequestsHolding(target + "?method=list&no=fck&sql_name=&sql_regnum=2013SR006056"), 4);
    EXPECT_EQ(tinyproxy.RequestsHolding(target + "?method=list&no=fck&sql_name=&sql_regnum=&sql_author=Northwind"), 1);
}

TEST_F(CliProxyTest, NoProxyAndNoProxyListGoDirectPastTheSystemsProxy)
{
    systemProxy = HttpProxyVariable(RefusingProxy());
    EXPECT_EQ(Run({ "holder", "Northwind Software Co., Ltd.", "--no-proxy" }), ExitStatus::Done)
        << errors.toStdString();
    systemProxy = HttpProxyVariable(RefusingProxy(), QStringLiteral("localhost,127.0.0.1:%1").arg(simulator.Port()));
    EXPECT_EQ(Run({ "holder", "Northwind Software Co., Ltd." }), ExitStatus::Done) << errors.toStdString();
}

// The retries and the final failure name the proxy, and no line carries its credentials.
TEST_F(CliProxyTest, ProxyThatRefusesEndsTheScanNamingItWithoutCredentials)
{
    const QString proxy = RefusingProxy(QStringLiteral("alice:s3cret@"));
    EXPECT_EQ(Run({ "range", Fixed, "1", "3", "--proxy", proxy }), ExitStatus::Failure);
    const QString shown = QString(proxy).remove(QStringLiteral("alice:s3cret@"));
    EXPECT_EQ(errors.count(QStringLiteral("The proxy %1 cannot be reached").arg(shown)), 4) << errors.toStdString();
    EXPECT_EQ(waits.size(), 3U);
    EXPECT_FALSE(errors.contains(QLatin1String("s3cret")));
    EXPECT_FALSE(errors.contains(QLatin1String("alice")));
}

struct UsageCase {
    const char *name;
    QStringList arguments;
    QString said;
};

void PrintTo(const UsageCase &row, std::ostream *out)
{
    *out << row.name;
}

class CliProxyUsage : public CliRunner, public testing::WithParamInterface<UsageCase>
{
};

TEST_P(CliProxyUsage, RefusesWithoutShowingCredentials)
{
    const UsageCase &row = GetParam();
    EXPECT_EQ(Run(row.arguments), ExitStatus::Usage);
    EXPECT_TRUE(errors.contains(row.said)) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QLatin1String("s3cret"))) << errors.toStdString();
}

const UsageCase UsageCases[] = {
    { "BothProxyAndNoProxy", { "holder", "X", "--proxy", "http://proxy:3128", "--no-proxy" },
        "--proxy and --no-proxy exclude each other." },
    { "PortOutOfRange", { "range", "2013SR0", "1", "2", "--proxy", "http://alice:s3cret@proxy:70000" },
        "The proxy address http://proxy:70000 cannot be used" },
    { "HeaderInjection", { "holder", "X", "--proxy", "http://alice:s3cret%0d%0aX-Injected:%201@proxy:3128" },
        "cannot be used: its user name or password holds a control character." },
    { "SocksProxy", { "holder", "X", "--proxy", "socks5://proxy:1080" }, "only http:// proxies can be used." },
    { "NotAnOptionOfSearch", { "search", "--proxy", "http://proxy:3128" }, "Unknown option 'proxy'." },
};

INSTANTIATE_TEST_SUITE_P(Rows, CliProxyUsage, testing::ValuesIn(UsageCases),
    [](const testing::TestParamInfo<UsageCase> &info) { return std::string(info.param.name); });

} // namespace

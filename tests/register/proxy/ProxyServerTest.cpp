#include "register/proxy/ProxyServer.h"

#include "register/proxy/ProxyFailure.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace
{

struct ParseCase {
    const char *name;
    QString text;
    ProxyServer proxy;
};

void PrintTo(const ParseCase &row, std::ostream *out)
{
    *out << row.name;
}

class ProxyUrlReading : public testing::TestWithParam<ParseCase>
{
};

TEST_P(ProxyUrlReading, GivesHostPortAndCredentials)
{
    const ParseCase &row = GetParam();
    const ProxyServer proxy = ParseProxyUrl(row.text);
    EXPECT_EQ(proxy.host, row.proxy.host);
    EXPECT_EQ(proxy.port, row.proxy.port);
    EXPECT_EQ(proxy.user, row.proxy.user);
    EXPECT_EQ(proxy.password, row.proxy.password);
}

const ParseCase ParseCases[] = {
    { "SchemeHostPort", "http://proxy.example:3128", { "proxy.example", 3128, {}, {} } },
    { "NoPortIsCurlsDefault", "http://proxy.example", { "proxy.example", 1080, {}, {} } },
    { "NoSchemeAsCurlReadsIt", "proxy.example:8080", { "proxy.example", 8080, {}, {} } },
    { "TrailingSlash", "http://10.0.0.1:8080/", { "10.0.0.1", 8080, {}, {} } },
    { "SchemeInUpperCase", "HTTP://proxy:1", { "proxy", 1, {}, {} } },
    { "UserAndPassword", "http://alice:s3cret@proxy:3128", { "proxy", 3128, "alice", "s3cret" } },
    { "PercentEncodedCredentials", "http://a%40b:p%3Aw%40rd@proxy:3128", { "proxy", 3128, "a@b", "p:w@rd" } },
    { "UserWithoutPassword", "http://alice@proxy:3128", { "proxy", 3128, "alice", {} } },
};

INSTANTIATE_TEST_SUITE_P(Rows, ProxyUrlReading, testing::ValuesIn(ParseCases),
    [](const testing::TestParamInfo<ParseCase> &info) { return std::string(info.param.name); });

struct RefusalCase {
    const char *name;
    QString text;
};

void PrintTo(const RefusalCase &row, std::ostream *out)
{
    *out << row.name;
}

class ProxyUrlRefusal : public testing::TestWithParam<RefusalCase>
{
};

// Every refusal names the address without the password, so that no message, log or progress line
// carries it.
TEST_P(ProxyUrlRefusal, RefusesWithoutShowingTheCredentials)
{
    try {
        ParseProxyUrl(GetParam().text);
        FAIL() << "accepted";
    } catch (const ProxyAddressError &error) {
        EXPECT_FALSE(error.Message().contains(QLatin1String("s3cret"))) << error.Message().toStdString();
        EXPECT_FALSE(error.Message().contains(QLatin1String("\r"))) << error.Message().toStdString();
        EXPECT_TRUE(error.Message().contains(QLatin1String("proxy"))) << error.Message().toStdString();
    }
}

const RefusalCase RefusalCases[] = {
    { "HttpsScheme", "https://alice:s3cret@proxy:3128" },
    { "SocksScheme", "socks5://alice:s3cret@proxy:1080" },
    { "PortNotANumber", "http://alice:s3cret@proxy:31x8" },
    { "PortOutOfRange", "http://alice:s3cret@proxy:65536" },
    { "NoHost", "http://alice:s3cret@:3128" },
    { "APath", "http://alice:s3cret@proxy:3128/pac" },
    { "LineBreakInTheAddress", "http://alice:s3cret@proxy:3128\r\nX-Injected: 1" },
    { "EncodedLineBreakInThePassword", "http://alice:s3cret%0D%0AX-Injected:%201@proxy:3128" },
    { "EncodedNulInTheUser", "http://al%00ice:s3cret@proxy:3128" },
    { "ColonInTheDecodedUser", "http://al%3Aice:s3cret@proxy:3128" },
};

INSTANTIATE_TEST_SUITE_P(Rows, ProxyUrlRefusal, testing::ValuesIn(RefusalCases),
    [](const testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });

TEST(ProxyServer, ShowsItselfWithoutCredentials)
{
    const ProxyServer proxy = ParseProxyUrl("http://alice:s3cret@proxy.example:3128");
    EXPECT_EQ(proxy.Shown(), "http://proxy.example:3128");
    EXPECT_EQ(WithoutCredentials("http://alice:s3cret@proxy.example:3128/"), "http://proxy.example:3128/");
    EXPECT_EQ(WithoutCredentials("alice:s3cret@proxy.example"), "proxy.example");
    EXPECT_EQ(WithoutCredentials("http://proxy.example:3128"), "http://proxy.example:3128");
}

// RFC 7617 2: the example of its own text, and no header without credentials.
TEST(ProxyServer, AuthorizationIsBasicOfUserColonPassword)
{
    EXPECT_EQ(
        ParseProxyUrl("http://Aladdin:open%20sesame@proxy").Authorization(), "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
    EXPECT_EQ(ParseProxyUrl("http://%E7%94%A8%E6%88%B7:pw@proxy").Authorization(),
        "Basic " + QByteArray("\xe7\x94\xa8\xe6\x88\xb7:pw").toBase64());
    EXPECT_TRUE(ParseProxyUrl("http://proxy:3128").Authorization().isEmpty());
}

} // namespace

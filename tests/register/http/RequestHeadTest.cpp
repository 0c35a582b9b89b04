#include "register/http/RequestHead.h"

#include "base/TallimarError.h"
#include "register/RegisterAddress.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace
{

const QByteArray NumberTarget = "/cpcc/RRegisterAction.do?method=list&no=fck&sql_name=&sql_regnum=2013SR0060565"
                                "&sql_author=&curPage=1&count=40&sortOrder=&sortLabel=";
const QByteArray FixedHeaders = "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
                                "Accept-Encoding: identity\r\n"
                                "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n";

struct SplitCase {
    const char *name;
    QString address;
    QString host;
    int port;
    QString target;
    QString path;
};

void PrintTo(const SplitCase &row, std::ostream *out)
{
    *out << row.name;
}

class ServiceUrlTest : public testing::TestWithParam<SplitCase>
{
};

TEST_P(ServiceUrlTest, GivesHostPortTargetAndPath)
{
    const SplitCase &row = GetParam();
    const ServiceUrl url = ParseServiceUrl(row.address);
    EXPECT_EQ(url.scheme, QStringLiteral("http"));
    EXPECT_EQ(url.host, row.host);
    EXPECT_EQ(url.port, row.port);
    EXPECT_EQ(url.pathAndQuery, row.target);
    EXPECT_EQ(url.Path(), row.path);
}

const SplitCase SplitCases[] = {
    { "NumberLookupUnderServiceBase", NumberLookupAddress("2013SR0060565", "http://www.ccopyright.com.cn"),
        "www.ccopyright.com.cn", 80, QString::fromLatin1(NumberTarget), "/cpcc/RRegisterAction.do" },
    { "PortNamed", "http://127.0.0.1:8080/cpcc/a.do?x=1", "127.0.0.1", 8080, "/cpcc/a.do?x=1", "/cpcc/a.do" },
    { "Port80Named", "http://host:80/a", "host", 80, "/a", "/a" },
    { "NoPath", "http://host", "host", 80, "/", "/" },
    { "NumberSignCutsTarget", "http://host/a?no=1#2&b=3", "host", 80, "/a?no=1", "/a" },
    { "QuestionMarkInValueKeepsFirstAsQuery", "http://host/a?x=?y", "host", 80, "/a?x=?y", "/a" },
    { "EscapeKept", HolderLookupAddress("ACME%20Ltd", "http://h"), "h", 80,
        HolderLookupPrefix + "ACME%20Ltd" + HolderLookupSuffix, "/cpcc/RRegisterAction.do" },
};

INSTANTIATE_TEST_SUITE_P(
    Addresses, ServiceUrlTest, testing::ValuesIn(SplitCases), [](const auto &info) { return info.param.name; });

TEST(ParseServiceUrl, RejectsAddressWithoutSchemeOrWithBadPort)
{
    EXPECT_THROW(ParseServiceUrl("www.ccopyright.com.cn/cpcc"), TallimarError);
    EXPECT_THROW(ParseServiceUrl("http://host:http/a"), TallimarError);
    EXPECT_THROW(ParseServiceUrl("http://host:0/a"), TallimarError);
    EXPECT_THROW(ParseServiceUrl("http://host:65536/a"), TallimarError);
}

struct WireCase {
    const char *name;
    QString target;
    QByteArray wire;
};

void PrintTo(const WireCase &row, std::ostream *out)
{
    *out << row.name;
}

class WireTargetTest : public testing::TestWithParam<WireCase>
{
};

TEST_P(WireTargetTest, SendsAsciiWithBreakingBytesEscaped)
{
    EXPECT_EQ(WireTarget(GetParam().target), GetParam().wire);
}

const WireCase WireCases[] = {
    { "ExistingEscapeNotEncodedAgain", "/a?n=ACME%20Ltd", "/a?n=ACME%20Ltd" },
    { "AmpersandUnchanged", "/a?n=A&B", "/a?n=A&B" },
    { "SpaceEncoded", "/a?n=A B", "/a?n=A%20B" },
    { "LineBreaksEncoded", "/a?n=A\r\nHost: x", "/a?n=A%0D%0AHost:%20x" },
    { "TabAndNulEncoded", QString("/a\t") + QChar(0) + "b", "/a%09%00b" },
    { "DeleteUnchanged", "/a\x7f", "/a\x7f" },
    { "AboveAsciiAsQuestionMark", QString::fromUtf8("/a?n=北京é"), "/a?n=???" },
    { "SurrogatePairIsTwoUnits", QString::fromUtf8("/😀"), "/??" },
    { "PunctuationUnchanged", "/a?b=<>\"'{}|\\^`[]~!$()*+,;=:@", "/a?b=<>\"'{}|\\^`[]~!$()*+,;=:@" },
};

INSTANTIATE_TEST_SUITE_P(
    Targets, WireTargetTest, testing::ValuesIn(WireCases), [](const auto &info) { return info.param.name; });

TEST(RequestHead, NumberLookupIsExactlyTheFixedHead)
{
    const ServiceUrl url = ParseServiceUrl(NumberLookupAddress("2013SR0060565", "http://www.ccopyright.com.cn"));
    EXPECT_EQ(RequestHead(url, QString()),
        "GET " + NumberTarget + " HTTP/1.1\r\nHost: www.ccopyright.com.cn\r\n" + FixedHeaders + "\r\n");
}

TEST(RequestHead, HostNamesPortOtherThan80AndCookieLineComesLast)
{
    const ServiceUrl url = ParseServiceUrl(HolderLookupAddress("ACME%20Ltd", "http://127.0.0.1:8080"));
    EXPECT_EQ(RequestHead(url, "JSESSIONID=A1; lang=zh"),
        "GET " + HolderLookupPrefix.toLatin1() + "ACME%20Ltd" + HolderLookupSuffix.toLatin1()
            + " HTTP/1.1\r\nHost: 127.0.0.1:8080\r\n" + FixedHeaders + "Cookie: JSESSIONID=A1; lang=zh\r\n\r\n");
}

TEST(RequestHead, EmptyHolderNameStillSendsEveryKey)
{
    const QByteArray head = RequestHead(ParseServiceUrl(HolderLookupAddress("", "http://h")), QString());
    EXPECT_TRUE(head.startsWith("GET /cpcc/RRegisterAction.do?method=list&no=fck&sql_name=&sql_regnum="
                                "&sql_author=&curPage=1&count=40&sortOrder=&sortLabel= HTTP/1.1\r\n"));
}

TEST(RequestHead, InsertedValueCannotAddHeaderLine)
{
    const QByteArray head
        = RequestHead(ParseServiceUrl(NumberLookupAddress("2013SR\r\nX-Injected: 1\n", "http://h")), QString());
    EXPECT_FALSE(head.contains("\nX-Injected"));
    EXPECT_EQ(head.count("\r\n"), 6);
    EXPECT_EQ(head.count('\n'), 6);
    EXPECT_TRUE(head.contains("sql_regnum=2013SR%0D%0AX-Injected:%201%0A&sql_author="));
}

TEST(RequestHead, CookieOutsideAsciiGoesOutAsQuestionMarks)
{
    const QByteArray head = RequestHead(ParseServiceUrl("http://h/a"), QString::fromUtf8("name=北京"));
    EXPECT_TRUE(head.endsWith("Cookie: name=??\r\n\r\n"));
}

} // namespace

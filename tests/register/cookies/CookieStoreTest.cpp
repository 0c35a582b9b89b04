#include "register/cookies/CookieStore.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace
{

using Clock = CookieStore::Clock;
using std::chrono::seconds;

const Clock::time_point Start = std::chrono::sys_days { std::chrono::year { 2011 } / 1 / 1 };
const char *const Host = "www.ccopyright.com.cn";
const char *const ListPath = "/cpcc/RRegisterAction.do";

struct Received {
    const char *setCookie;
    const char *host = Host;
    const char *path = ListPath;
    int atSecond = 0;
};

struct Sent {
    const char *host = Host;
    const char *path = ListPath;
    int atSecond = 0;
};

struct StoreCase {
    const char *name;
    std::vector<Received> received;
    Sent sent;
    const char *cookieHeader;
};

void PrintTo(const StoreCase &row, std::ostream *out)
{
    *out << row.name;
}

class CookieStoreBehaviour : public testing::TestWithParam<StoreCase>
{
};

TEST_P(CookieStoreBehaviour, SendsTheExpectedCookieHeader)
{
    const StoreCase &row = GetParam();
    CookieStore store;
    for (const Received &received : row.received)
        store.StoreSetCookie(QString::fromUtf8(received.setCookie), QString::fromUtf8(received.host),
            QString::fromUtf8(received.path), Start + seconds(received.atSecond));
    const QString header = store.CookieHeader(
        QString::fromUtf8(row.sent.host), QString::fromUtf8(row.sent.path), Start + seconds(row.sent.atSecond));
    EXPECT_EQ(header.toStdString(), row.cookieHeader);
}

const Sent Later { Host, ListPath, 59 };

// clang-format off
const StoreCase StoreCases[] = {
    // RFC 6265 5.1.4 default-path and path-match.
    { "DefaultPathIsUpToLastSlash", { { "a=1" } }, { Host, "/cpcc/Other.do" }, "a=1" },
    { "DefaultPathNotSentOutsideIt", { { "a=1" } }, { Host, "/cpccx/RRegisterAction.do" }, "" },
    { "DefaultPathOfTopLevelTargetIsRoot", { { "a=1", Host, "/index.do" } }, { Host, "/other" }, "a=1" },
    { "PathWithoutLeadingSlashUsesDefault", { { "a=1; Path=cpcc" } }, { Host, "/" }, "" },
    { "LastPathAttributeWins", { { "a=1; Path=/x; Path=/cpcc" } }, {}, "a=1" },
    { "PathPrefixMustEndAtSlash", { { "a=1; Path=/cp" } }, {}, "" },
    { "PathWithTrailingSlashMatchesBelow", { { "a=1; Path=/cpcc/" } }, {}, "a=1" },
    // RFC 6265 5.3 host-only and Domain cookies; 5.1.3 domain-match.
    { "HostOnlyNotSentToSubdomain", { { "a=1", "example.org" } }, { "www.example.org" }, "" },
    { "HostOnlyNotSentToParent", { { "a=1", "www.example.org" } }, { "example.org" }, "" },
    { "DomainSentToSubdomain", { { "a=1; Domain=.Example.ORG", "www.example.org" } }, { "sub.example.org" }, "a=1" },
    { "DomainMismatchRejected", { { "a=1; Domain=other.org", "www.example.org" } }, { "other.org" }, "" },
    { "DomainMustEndAtDot", { { "a=1; Domain=ample.org", "www.example.org" } }, { "www.example.org" }, "" },
    { "SubdomainOfHostRejected", { { "a=1; Domain=sub.www.example.org", "www.example.org" } }, { "sub.www.example.org" }, "" },
    { "EmptyDomainIgnored", { { "a=1; Domain=", "www.example.org" } }, { "sub.www.example.org" }, "" },
    { "EmptyDomainKeepsEarlierDomain", { { "a=1; Domain=example.org; Domain=", "www.example.org" } }, { "sub.example.org" }, "a=1" },
    { "SingleLabelDomainRejected", { { "a=1; Domain=org", "www.example.org" } }, { "www.example.org" }, "" },
    { "SingleLabelDomainOfHostItselfIsHostOnly", { { "a=1; Domain=localhost", "localhost" } }, { "localhost" }, "a=1" },
    { "IpAddressGetsNoDomainCookie", { { "a=1; Domain=0.0.1", "127.0.0.1" } }, { "127.0.0.1" }, "" },
    { "IpAddressHostOnly", { { "a=1", "127.0.0.1" } }, { "127.0.0.1" }, "a=1" },
    { "HostComparedWithoutCase", { { "a=1", "WWW.CCopyright.com.cn" } }, { "www.ccopyright.COM.CN" }, "a=1" },
    // RFC 6265 5.2.1, 5.2.2 and 5.3 step 3: expiry.
    { "SessionCookieLastsTheRun", { { "a=1" } }, { Host, ListPath, 400000000 }, "a=1" },
    { "MaxAgeKeepsCookieUntilItEnds", { { "a=1; Max-Age=60" } }, Later, "a=1" },
    { "MaxAgeEndsCookie", { { "a=1; Max-Age=60" } }, { Host, ListPath, 60 }, "" },
    { "MaxAgeWinsOverLaterExpires", { { "a=1; Max-Age=60; Expires=Fri, 01 Jan 2021 00:00:00 GMT" } }, { Host, ListPath, 61 }, "" },
    { "MaxAgeWinsOverPastExpires", { { "a=1; Expires=Thu, 01 Jan 2009 00:00:00 GMT; Max-Age=60" } }, Later, "a=1" },
    { "ExpiresInFutureKept", { { "a=1; Expires=Sat, 01 Jan 2011 00:01:00 GMT" } }, Later, "a=1" },
    { "ExpiresReachedRemoved", { { "a=1; Expires=Sat, 01 Jan 2011 00:01:00 GMT" } }, { Host, ListPath, 60 }, "" },
    { "InvalidExpiresIgnored", { { "a=1; Expires=yesterday" } }, Later, "a=1" },
    { "ZeroMaxAgeNotStored", { { "a=1; Max-Age=0" } }, {}, "" },
    { "NegativeMaxAgeNotStored", { { "a=1; Max-Age=-5" } }, {}, "" },
    { "MaxAgeWithNonDigitIgnored", { { "a=1; Max-Age=1x" } }, { Host, ListPath, 400000000 }, "a=1" },
    { "HugeMaxAgeKept", { { "a=1; Max-Age=999999999999999999999999" } }, { Host, ListPath, 400000000 }, "a=1" },
    { "ExpiresBeyondClockKept", { { "a=1; Expires=Fri, 31 Dec 9999 23:59:59 GMT" } }, { Host, ListPath, 400000000 }, "a=1" },
    { "ExpiresBeforeClockNotStored", { { "a=1; Expires=Mon, 01 Jan 1601 00:00:00 GMT" } }, {}, "" },
    // RFC 6265 5.3 steps 11 and 12: replacement.
    { "ReplaceKeepsCreationTime", { { "a=1" }, { "b=2", Host, ListPath, 1 }, { "a=3", Host, ListPath, 2 } }, { Host, ListPath, 3 }, "a=3; b=2" },
    { "ReplaceAtSameTimeKeepsArrivalOrder", { { "z=1" }, { "a=2" }, { "z=3" } }, {}, "z=3; a=2" },
    { "ReplaceComparesNameWithoutCase", { { "SID=1" }, { "sid=2" } }, {}, "sid=2" },
    { "SameNameOtherPathKept", { { "a=1; Path=/cpcc" }, { "a=2; Path=/" } }, {}, "a=1; a=2" },
    { "SameNameOtherDomainKept", { { "a=1", "www.example.org" }, { "a=2; Domain=example.org", "www.example.org" } }, { "www.example.org" }, "a=1; a=2" },
    { "ExpiredNewCookieRemovesOld", { { "a=1" }, { "b=2" }, { "a=3; Max-Age=0" } }, {}, "b=2" },
    { "ExpiredNewCookieRemovesOnlyItsPath", { { "a=1; Path=/cpcc" }, { "a=2; Path=/; Max-Age=0" } }, {}, "a=1" },
    // RFC 6265 5.4: which cookies go out over plain http, and in which order.
    { "SecureNotSent", { { "a=1; Secure" }, { "b=2" } }, {}, "b=2" },
    { "HttpOnlySent", { { "a=1; HttpOnly" } }, {}, "a=1" },
    { "LongerPathFirst", { { "a=1; Path=/" }, { "b=2; Path=/cpcc" }, { "c=3; Path=/cpcc/" } }, {}, "c=3; b=2; a=1" },
    { "EarlierCreatedFirst", { { "z=1", Host, ListPath, 5 }, { "a=2", Host, ListPath, 9 } }, { Host, ListPath, 10 }, "z=1; a=2" },
    { "CreationTimeOrdersNotArrival", { { "z=1", Host, ListPath, 5 }, { "a=2", Host, ListPath, 3 } }, { Host, ListPath, 10 }, "a=2; z=1" },
    { "SameCreationTimeInArrivalOrder", { { "z=1" }, { "a=2" }, { "m=3" } }, {}, "z=1; a=2; m=3" },
    // RFC 6265 5.2: the name-value pair.
    { "NoEqualsSignIgnored", { { "session" } }, {}, "" },
    { "EmptyNameIgnored", { { "=abc" } }, {}, "" },
    { "EmptyValueKept", { { "a=" } }, {}, "a=" },
    { "WhitespaceTrimmed", { { " \ta = 1 \t; Path = /cpcc " } }, { Host, "/cpcc" }, "a=1" },
    { "ValueKeepsQuotesAndEquals", { { "a=\"x=y\"" } }, {}, "a=\"x=y\"" },
    { "TextPassesThroughUnchanged", { { "\xe5\x90\x8d=\xe5\x80\xbc \xef\xbf\xbd" } }, {}, "\xe5\x90\x8d=\xe5\x80\xbc \xef\xbf\xbd" },
    { "CarriageReturnEndsValue", { { "a=1\rInjected: x" } }, {}, "a=1" },
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rfc6265, CookieStoreBehaviour, testing::ValuesIn(StoreCases),
    [](const testing::TestParamInfo<StoreCase> &info) { return std::string(info.param.name); });

TEST(CookieStore, StartsEmptyAndSendsNothing)
{
    CookieStore store;
    EXPECT_EQ(store.Count(), 0);
    EXPECT_TRUE(store.CookieHeader(Host, ListPath, Start).isEmpty());
}

TEST(CookieStore, CountsStoredCookiesAndDropsExpiredOnesBeforeSending)
{
    CookieStore store;
    store.StoreSetCookie("a=1; Max-Age=10", Host, ListPath, Start);
    store.StoreSetCookie("b=2", Host, ListPath, Start);
    store.StoreSetCookie("ignored", Host, ListPath, Start);
    store.StoreSetCookie("c=3; Domain=elsewhere.org", Host, ListPath, Start);
    EXPECT_EQ(store.Count(), 2);
    EXPECT_EQ(store.CookieHeader(Host, ListPath, Start + seconds(10)), "b=2");
    EXPECT_EQ(store.Count(), 1);
}

TEST(CookieStore, ExpiredReplacementLeavesTheStoreAtOnce)
{
    CookieStore store;
    store.StoreSetCookie("a=1", Host, ListPath, Start);
    store.StoreSetCookie("b=2", Host, ListPath, Start);
    store.StoreSetCookie("a=3; Expires=Thu, 01 Jan 2009 00:00:00 GMT", Host, ListPath, Start);
    EXPECT_EQ(store.Count(), 1);
}

TEST(CookieStore, ReplacementDoesNotGrowTheStore)
{
    CookieStore store;
    for (int i = 0; i < 3; ++i)
        store.StoreSetCookie(QStringLiteral("JSESSIONID=%1; Path=/cpcc").arg(i), Host, ListPath, Start + seconds(i));
    EXPECT_EQ(store.Count(), 1);
    EXPECT_EQ(store.CookieHeader(Host, ListPath, Start + seconds(3)), "JSESSIONID=2");
}

// RFC 6265 6.1: a cookie counts its name, its value and its attributes; one past 4096 is ignored
// in its entirety (5.3), so the cookie it would have replaced stays.
struct SizeCase {
    const char *name;
    QString setCookie;
    bool stored;
};

void PrintTo(const SizeCase &row, std::ostream *out)
{
    *out << row.name;
}

class CookieStoreSize : public testing::TestWithParam<SizeCase>
{
};

TEST_P(CookieStoreSize, StoresCookiesUpTo4096Bytes)
{
    CookieStore store;
    store.StoreSetCookie("a=old", Host, ListPath, Start);
    store.StoreSetCookie(GetParam().setCookie, Host, ListPath, Start);
    EXPECT_EQ(store.Count(), 1);
    EXPECT_EQ(store.CookieHeader(Host, ListPath, Start) != "a=old", GetParam().stored);
}

QString Value(qsizetype size)
{
    return { size, u'v' };
}

const SizeCase SizeCases[] = {
    { "NameAndValueAtLimit", "a=" + Value(4095), true },
    { "NameAndValuePastLimit", "a=" + Value(4096), false },
    { "AttributesCount", "a=" + Value(4085) + "; Path=/cpcc", true },
    { "AttributesPastLimit", "a=" + Value(4086) + "; Path=/cpcc", false },
    { "UnknownAttributesCount", "a=" + Value(4085) + "; X=" + Value(9), false },
    { "SeparatorsAndWhiteSpaceNotCounted", "a = " + Value(4085) + "  ;  Path=/cpcc  ;", true },
};

INSTANTIATE_TEST_SUITE_P(Rfc6265, CookieStoreSize, testing::ValuesIn(SizeCases),
    [](const auto &info) { return std::string(info.param.name); });

// RFC 6265 5.3: past 50 cookies of a domain or 3000 in all, expired cookies go first, then those
// of the domain over its share, then any; each time the one sent or set least recently first.
// Every call here happens one second after the one before.
class CookieStoreLimits : public testing::Test
{
protected:
    void Set(const QString &setCookie, const QString &host = Host)
    {
        m_store.StoreSetCookie(setCookie, host, ListPath, Now());
    }

    QString Send(const QString &host = Host, const QString &path = ListPath)
    {
        return m_store.CookieHeader(host, path, Now());
    }

    // Cookies c<first>..c<last - 1>, each with the attributes given.
    void SetRange(int first, int last, const QString &attributes = {}, const QString &host = Host)
    {
        for (int i = first; i < last; ++i)
            Set(QStringLiteral("c%1=v").arg(i) + attributes, host);
    }

    static QString HostNumber(int number) { return QStringLiteral("h%1.example.org").arg(number); }

    static QStringList Names(const QString &header)
    {
        QStringList names;
        for (const QString &pair : header.split(QStringLiteral("; "), Qt::SkipEmptyParts))
            names.append(pair.section(u'=', 0, 0));
        return names;
    }

    CookieStore m_store;

private:
    Clock::time_point Now() { return Start + seconds(m_clock++); }

    int m_clock = 0;
};

TEST_F(CookieStoreLimits, DomainPastFiftyLosesItsLeastRecentlyUsedCookie)
{
    Set("c0=v; Path=/other");
    SetRange(1, 50, "; Path=/cpcc");
    // Sending c0 makes it the most recently used, though it was set first.
    ASSERT_EQ(Send(Host, "/other"), "c0=v");
    Set("c50=v; Path=/cpcc");

    EXPECT_EQ(m_store.Count(), 50);
    EXPECT_EQ(Send(Host, "/other"), "c0=v");
    const QStringList sent = Names(Send());
    EXPECT_EQ(sent.size(), 49);
    EXPECT_FALSE(sent.contains("c1"));
    EXPECT_TRUE(sent.contains("c50"));
}

TEST_F(CookieStoreLimits, ExpiredCookiesGoBeforeLiveOnes)
{
    SetRange(0, 48);
    // Set after c0..c47, so used more recently than they were, but expired by the time c50 comes.
    Set("c48=v; Max-Age=2");
    Set("c49=v");
    Set("c50=v");

    EXPECT_EQ(m_store.Count(), 50);
    const QStringList sent = Names(Send());
    EXPECT_EQ(sent.size(), 50);
    EXPECT_TRUE(sent.contains("c0"));
    EXPECT_FALSE(sent.contains("c48"));
}

TEST_F(CookieStoreLimits, DomainOverItsShareLosesItsOwnCookieBeforeOlderOnesElsewhere)
{
    for (int host = 0; host < 60; ++host)
        SetRange(0, 50, {}, HostNumber(host));
    ASSERT_EQ(m_store.Count(), 3000);
    Set("c50=v", HostNumber(59));

    EXPECT_EQ(m_store.Count(), 3000);
    EXPECT_EQ(Names(Send(HostNumber(0))).size(), 50);
    const QStringList sent = Names(Send(HostNumber(59)));
    EXPECT_EQ(sent.size(), 50);
    EXPECT_FALSE(sent.contains("c0"));
}

TEST_F(CookieStoreLimits, StorePastThreeThousandLosesTheLeastRecentlyUsedCookie)
{
    for (int host = 0; host < 60; ++host)
        SetRange(0, 50, {}, HostNumber(host));
    ASSERT_EQ(Names(Send(HostNumber(0))).size(), 50);
    Set("c0=v", HostNumber(60));

    EXPECT_EQ(m_store.Count(), 3000);
    EXPECT_EQ(Names(Send(HostNumber(0))).size(), 50);
    const QStringList sent = Names(Send(HostNumber(1)));
    EXPECT_EQ(sent.size(), 49);
    EXPECT_FALSE(sent.contains("c0"));
    EXPECT_EQ(Send(HostNumber(60)), "c0=v");
}

} // namespace

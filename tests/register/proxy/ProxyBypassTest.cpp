#include "register/proxy/ProxyBypass.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace
{

struct BypassCase {
    const char *name;
    QString list;
    QString host;
    int port;
    bool named;
};

void PrintTo(const BypassCase &row, std::ostream *out)
{
    *out << row.name;
}

std::string RowName(const testing::TestParamInfo<BypassCase> &info)
{
    return info.param.name;
}

class NoProxyList : public testing::TestWithParam<BypassCase>
{
};

TEST_P(NoProxyList, NamesTheHostAsCurlDoes)
{
    const BypassCase &row = GetParam();
    EXPECT_EQ(NoProxyNames(row.list, row.host, row.port), row.named);
}

const BypassCase NoProxyCases[] = {
    { "EmptyListNamesNothing", "", "www.ccopyright.com.cn", 80, false },
    { "SameHost", "www.ccopyright.com.cn", "www.ccopyright.com.cn", 80, true },
    { "HostWithoutRegardToCase", "WWW.CCopyright.com.cn", "www.ccopyright.com.cn", 80, true },
    { "DomainSuffix", "ccopyright.com.cn", "www.ccopyright.com.cn", 80, true },
    { "DomainSuffixWithLeadingDot", ".com.cn", "www.ccopyright.com.cn", 80, true },
    { "SuffixOnlyAtALabel", "copyright.com.cn", "www.ccopyright.com.cn", 80, false },
    { "LongerThanTheHost", "a.www.ccopyright.com.cn", "www.ccopyright.com.cn", 80, false },
    { "TrailingDotsIgnored", "ccopyright.com.cn.", "www.ccopyright.com.cn.", 80, true },
    { "AsteriskNamesEveryHost", "*", "www.ccopyright.com.cn", 80, true },
    { "AsteriskAmongOthers", "localhost, *", "register.example", 8080, true },
    { "CommaAndBlankSeparated", "localhost,10.0.0.1  example.org", "example.org", 80, true },
    { "PortThatMatches", "127.0.0.1:8080", "127.0.0.1", 8080, true },
    { "PortThatDiffers", "127.0.0.1:8080", "127.0.0.1", 80, false },
    { "EntryWithoutPortNamesEveryPort", "127.0.0.1", "127.0.0.1", 8080, true },
    { "AddressNotAPrefixOfAnother", "10.0.0.1", "110.0.0.1", 80, false },
};

INSTANTIATE_TEST_SUITE_P(Rows, NoProxyList, testing::ValuesIn(NoProxyCases), RowName);

class WinHttpBypassList : public testing::TestWithParam<BypassCase>
{
};

TEST_P(WinHttpBypassList, NamesTheHostAsWindowsSettingsDo)
{
    const BypassCase &row = GetParam();
    EXPECT_EQ(BypassListNames(row.list, row.host, row.port), row.named);
}

const BypassCase BypassCases[] = {
    { "EmptyListNamesNothing", "", "www.ccopyright.com.cn", 80, false },
    { "ExactName", "www.ccopyright.com.cn", "www.ccopyright.com.cn", 80, true },
    { "NoSuffixMatchWithoutWildcard", "ccopyright.com.cn", "www.ccopyright.com.cn", 80, false },
    { "Wildcard", "*.ccopyright.com.cn", "www.ccopyright.com.cn", 80, true },
    { "WildcardInAnAddress", "10.*", "10.1.2.3", 80, true },
    { "SemicolonSeparated", "intranet;*.corp.example;*.com.cn", "www.ccopyright.com.cn", 80, true },
    { "LocalNamesHostsWithoutPeriod", "<local>", "register", 80, true },
    { "LocalLeavesDottedHosts", "<local>", "www.ccopyright.com.cn", 80, false },
    { "PortThatDiffers", "127.0.0.1:8080", "127.0.0.1", 80, false },
    { "HttpScheme", "http://www.ccopyright.com.cn", "www.ccopyright.com.cn", 80, true },
    { "OtherSchemeIgnored", "https://www.ccopyright.com.cn", "www.ccopyright.com.cn", 80, false },
};

INSTANTIATE_TEST_SUITE_P(Rows, WinHttpBypassList, testing::ValuesIn(BypassCases), RowName);

} // namespace

#include "register/proxy/UserProxySettings.h"

#include "support/QtPrinters.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace
{

// The WinHTTP calls faked: the settings and the script's answer a test gives, and what was asked.
class FakeUserProxyCalls : public UserProxyCalls
{
public:
    UserProxyConfig config;
    std::optional<ScriptProxyAnswer> scriptAnswer;

    int configReads = 0;
    QStringList scriptUrls;
    bool askedAutoDetect = false;
    QString askedConfigUrl;

    UserProxyConfig CurrentUserConfig() override
    {
        ++configReads;
        return config;
    }

    std::optional<ScriptProxyAnswer> ProxyForUrl(
        const QString &url, bool autoDetect, const QString &autoConfigUrl) override
    {
        scriptUrls << url;
        askedAutoDetect = autoDetect;
        askedConfigUrl = autoConfigUrl;
        return scriptAnswer;
    }
};

const ServiceUrl Register = ParseServiceUrl(
    "http://www.ccopyright.com.cn/cpcc/RRegisterAction.do?method=list&no=fck&sql_regnum=2013SR0060565");

QString ShownOf(const std::optional<ProxyServer> &proxy)
{
    return proxy ? proxy->Shown() : QStringLiteral("direct");
}

struct SettingsCase {
    const char *name;
    UserProxyConfig config;
    std::optional<ScriptProxyAnswer> scriptAnswer;
    QString shown;
    // Whether the script was asked for the address.
    bool scriptAsked;
};

void PrintTo(const SettingsCase &row, std::ostream *out)
{
    *out << row.name;
}

class UserProxySettingsChoice : public testing::TestWithParam<SettingsCase>
{
};

TEST_P(UserProxySettingsChoice, NamesTheProxyTheSettingsSayFor)
{
    const SettingsCase &row = GetParam();
    FakeUserProxyCalls calls;
    calls.config = row.config;
    calls.scriptAnswer = row.scriptAnswer;
    EXPECT_EQ(ShownOf(ProxyFromUserSettings(calls, Register)), row.shown);
    EXPECT_EQ(!calls.scriptUrls.isEmpty(), row.scriptAsked);
}

const SettingsCase SettingsCases[] = {
    { "NoSettingsGoDirect", {}, std::nullopt, "direct", false },
    { "ProxyServer", { false, {}, "proxy.corp:8080", {} }, std::nullopt, "http://proxy.corp:8080", false },
    { "ProxyServerWithoutPortIsHttpsOwn", { false, {}, "proxy.corp", {} }, std::nullopt, "http://proxy.corp:80",
        false },
    { "ProxyPerScheme", { false, {}, "https=secure.corp:443;http=plain.corp:3128", {} }, std::nullopt,
        "http://plain.corp:3128", false },
    { "ProxyForOtherSchemesOnly", { false, {}, "https=secure.corp:443;ftp=ftp.corp:21", {} }, std::nullopt, "direct",
        false },
    { "ProxyWithSchemeInItsAddress", { false, {}, "http=http://plain.corp:3128", {} }, std::nullopt,
        "http://plain.corp:3128", false },
    { "BypassListNamesTheRegister", { false, {}, "proxy.corp:8080", "<local>;*.com.cn" }, std::nullopt, "direct",
        false },
    { "BypassListNamesOthers", { false, {}, "proxy.corp:8080", "<local>;*.corp" }, std::nullopt,
        "http://proxy.corp:8080", false },
    { "ScriptNamesAProxy", { false, "http://wpad.corp/proxy.pac", "manual.corp:8080", {} },
        ScriptProxyAnswer { true, "script.corp:3128; backup.corp:3128", {} }, "http://script.corp:3128", true },
    { "ScriptSaysDirect", { false, "http://wpad.corp/proxy.pac", "manual.corp:8080", {} },
        ScriptProxyAnswer { false, {}, {} }, "direct", true },
    { "NoScriptFoundFallsBackToTheProxyServer", { true, {}, "manual.corp:8080", {} }, std::nullopt,
        "http://manual.corp:8080", true },
    { "NoScriptAndNoProxyServer", { true, {}, {}, {} }, std::nullopt, "direct", true },
};

INSTANTIATE_TEST_SUITE_P(Rows, UserProxySettingsChoice, testing::ValuesIn(SettingsCases),
    [](const testing::TestParamInfo<SettingsCase> &info) { return std::string(info.param.name); });

TEST(UserProxySettings, ScriptIsAskedForTheRequestsAddressWithTheSettingsOwnWays)
{
    FakeUserProxyCalls calls;
    calls.config = { true, "http://wpad.corp/proxy.pac", {}, {} };
    calls.scriptAnswer = ScriptProxyAnswer { true, "script.corp:3128", {} };
    ProxyFromUserSettings(calls, Register);
    ASSERT_EQ(calls.scriptUrls.size(), 1);
    EXPECT_EQ(calls.scriptUrls[0], "http://www.ccopyright.com.cn" + Register.pathAndQuery);
    EXPECT_TRUE(calls.askedAutoDetect);
    EXPECT_EQ(calls.askedConfigUrl, "http://wpad.corp/proxy.pac");
}

// A range scan asks for thousands of pages of one host: the settings and the script are read once.
TEST(UserProxySettings, ChoiceReadsTheSettingsOncePerHostAndPort)
{
    auto calls = std::make_shared<FakeUserProxyCalls>();
    calls->config = { false, "http://wpad.corp/proxy.pac", {}, {} };
    calls->scriptAnswer = ScriptProxyAnswer { true, "script.corp:3128", {} };
    const ProxyChoice choice = UserSettingsProxyChoice(calls);
    for (int page = 0; page < 3; ++page)
        EXPECT_EQ(ShownOf(choice(Register)), "http://script.corp:3128");
    EXPECT_EQ(ShownOf(choice(ParseServiceUrl("http://127.0.0.1:8080/cpcc/"))), "http://script.corp:3128");
    EXPECT_EQ(calls->configReads, 2);
    EXPECT_EQ(calls->scriptUrls.size(), 2);
}

} // namespace

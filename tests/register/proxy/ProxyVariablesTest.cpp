#include "register/proxy/ProxyVariables.h"

#include "register/proxy/ProxyFailure.h"
#include "support/QtPrinters.h"

#include <QHash>
#include <gtest/gtest.h>

namespace
{

// The variables of a test's own, in place of the process's environment.
EnvironmentVariable Variables(const QHash<QString, QString> &values)
{
    return [values](const char *name) { return values.value(QString::fromLatin1(name)); };
}

const ServiceUrl Register = ParseServiceUrl("http://www.ccopyright.com.cn/cpcc/RRegisterAction.do?method=list");

TEST(ProxyVariables, HttpProxyNamesTheProxy)
{
    const auto proxy = ProxyFromVariables(Variables({ { "http_proxy", "http://u:p@proxy.corp:3128" } }), Register);
    ASSERT_TRUE(proxy);
    EXPECT_EQ(proxy->Shown(), "http://proxy.corp:3128");
    EXPECT_EQ(proxy->user, "u");
}

// curl reads HTTP_PROXY in lower case only: CGI puts a request's "Proxy:" header there.
TEST(ProxyVariables, UpperCaseHttpProxyIsNotRead)
{
    EXPECT_FALSE(ProxyFromVariables(Variables({ { "HTTP_PROXY", "http://attacker:3128" } }), Register));
    EXPECT_FALSE(ProxyFromVariables(Variables({ { "http_proxy", "" } }), Register));
}

TEST(ProxyVariables, NoProxyInEitherCaseGoesDirect)
{
    EXPECT_FALSE(ProxyFromVariables(
        Variables({ { "http_proxy", "proxy.corp:3128" }, { "no_proxy", "ccopyright.com.cn" } }), Register));
    EXPECT_FALSE(
        ProxyFromVariables(Variables({ { "http_proxy", "proxy.corp:3128" }, { "NO_PROXY", ".com.cn" } }), Register));
    EXPECT_TRUE(ProxyFromVariables(
        Variables({ { "http_proxy", "proxy.corp:3128" }, { "no_proxy", "example.org" } }), Register));
}

TEST(ProxyVariables, UnusableProxyFailsTheFetchWithoutCredentials)
{
    try {
        ProxyFromVariables(Variables({ { "http_proxy", "socks5://u:s3cret@proxy.corp:1080" } }), Register);
        FAIL() << "accepted";
    } catch (const ProxyAddressError &error) {
        EXPECT_TRUE(error.Message().contains(QLatin1String("socks5://proxy.corp:1080")))
            << error.Message().toStdString();
        EXPECT_FALSE(error.Message().contains(QLatin1String("s3cret")));
    }
}

} // namespace

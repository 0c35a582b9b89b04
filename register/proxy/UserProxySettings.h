#pragma once

#include "register/proxy/ProxyServer.h"

#include <memory>

// The user's proxy settings as WinHttpGetIEProxyConfigForCurrentUser gives them
// (WINHTTP_CURRENT_USER_IE_PROXY_CONFIG); empty strings where the settings have none.
struct UserProxyConfig {
    bool autoDetect = false;
    QString autoConfigUrl;
    QString proxy;
    QString proxyBypass;
};

// What the auto-configuration script says for one address (WinHttpGetProxyForUrl's
// WINHTTP_PROXY_INFO): a named proxy list and its bypass list, or a direct connection.
struct ScriptProxyAnswer {
    bool named = false;
    QString proxy;
    QString proxyBypass;
};

// The two WinHTTP calls the user's settings are read through: the system's on Windows, a test's
// elsewhere (Wine's WinHTTP reads little of the settings).
class UserProxyCalls
{
public:
    virtual ~UserProxyCalls() = default;

    // Empty settings where the user has none.
    virtual UserProxyConfig CurrentUserConfig() = 0;
    // Nothing where no script can be found, fetched or run: the manual settings apply then.
    virtual std::optional<ScriptProxyAnswer> ProxyForUrl(
        const QString &url, bool autoDetect, const QString &autoConfigUrl)
        = 0;
};

// The http proxy of a WinHTTP proxy list ("[<scheme>=][<scheme>://]<server>[:<port>]" entries
// separated by semicolons or whitespace): the first entry for http, or without a scheme; its port
// 80 where none is given. Nothing where the list names none for http.
std::optional<ProxyServer> HttpProxyOfList(const QString &proxyList);

// The proxy the user's settings name for the target: where they say so (automatically detect
// settings, or an automatic configuration script) the script's answer for the address; else, or
// where no script answers, the proxy server of the settings unless its bypass list names the host.
std::optional<ProxyServer> ProxyFromUserSettings(UserProxyCalls &calls, const ServiceUrl &target);

// The choice ProxyFromUserSettings makes, read once for each host and port of a run: a script is
// not fetched and run for every page.
ProxyChoice UserSettingsProxyChoice(std::shared_ptr<UserProxyCalls> calls);

#include "register/proxy/SystemProxy.h"
#include "register/proxy/UserProxySettings.h"

#include <windows.h>
#include <winhttp.h>

namespace
{

// A string WinHTTP allocated: read, then freed with GlobalFree as its documentation asks.
QString TakeString(LPWSTR text)
{
    if (!text)
        return {};
    const QString value = QString::fromWCharArray(text);
    GlobalFree(text);
    return value;
}

class WinHttpProxyCalls : public UserProxyCalls
{
public:
    // Fails with ERROR_FILE_NOT_FOUND where the user has no settings: a direct connection then.
    UserProxyConfig CurrentUserConfig() override
    {
        WINHTTP_CURRENT_USER_IE_PROXY_CONFIG config {};
        if (!WinHttpGetIEProxyConfigForCurrentUser(&config))
            return {};
        UserProxyConfig settings;
        settings.autoDetect = config.fAutoDetect != FALSE;
        settings.autoConfigUrl = TakeString(config.lpszAutoConfigUrl);
        settings.proxy = TakeString(config.lpszProxy);
        settings.proxyBypass = TakeString(config.lpszProxyBypass);
        return settings;
    }

    // A session of its own that itself goes direct, as the script is the system's to fetch.
    std::optional<ScriptProxyAnswer> ProxyForUrl(
        const QString &url, bool autoDetect, const QString &autoConfigUrl) override
    {
        HINTERNET session
            = WinHttpOpen(L"Tallimar", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
        if (!session)
            return std::nullopt;
        const std::wstring configUrl = autoConfigUrl.toStdWString();
        WINHTTP_AUTOPROXY_OPTIONS options {};
        if (autoDetect) {
            options.dwFlags |= WINHTTP_AUTOPROXY_AUTO_DETECT;
            options.dwAutoDetectFlags = WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A;
        }
        if (!autoConfigUrl.isEmpty()) {
            options.dwFlags |= WINHTTP_AUTOPROXY_CONFIG_URL;
            options.lpszAutoConfigUrl = configUrl.c_str();
        }
        // A script server that asks who the user is gets the user's logon.
        options.fAutoLogonIfChallenged = TRUE;
        const std::wstring address = url.toStdWString();
        WINHTTP_PROXY_INFO info {};
        const BOOL found = WinHttpGetProxyForUrl(session, address.c_str(), &options, &info);
        WinHttpCloseHandle(session);
        if (!found)
            return std::nullopt;
        ScriptProxyAnswer answer;
        answer.named = info.dwAccessType == WINHTTP_ACCESS_TYPE_NAMED_PROXY;
        answer.proxy = TakeString(info.lpszProxy);
        answer.proxyBypass = TakeString(info.lpszProxyBypass);
        return answer;
    }
};

} // namespace

ProxyChoice SystemProxyChoice()
{
    return UserSettingsProxyChoice(std::make_shared<WinHttpProxyCalls>());
}

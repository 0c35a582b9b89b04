#include "register/proxy/ProxyVariables.h"

#include "register/proxy/ProxyBypass.h"

std::optional<ProxyServer> ProxyFromVariables(const EnvironmentVariable &variable, const ServiceUrl &target)
{
    const QString proxy = variable("http_proxy").trimmed();
    if (proxy.isEmpty())
        return std::nullopt;
    QString noProxy = variable("no_proxy");
    if (noProxy.isEmpty())
        noProxy = variable("NO_PROXY");
    if (NoProxyNames(noProxy, target.host, target.port))
        return std::nullopt;
    return ParseProxyUrl(proxy);
}

ProxyChoice VariablesProxyChoice(EnvironmentVariable variable)
{
    return [variable = std::move(variable)](const ServiceUrl &target) { return ProxyFromVariables(variable, target); };
}

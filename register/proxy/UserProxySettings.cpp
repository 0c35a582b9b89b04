#include "register/proxy/UserProxySettings.h"

#include "register/proxy/ProxyBypass.h"

#include <QHash>
#include <QRegularExpression>
#include <mutex>

namespace
{

QString AddressOf(const ServiceUrl &target)
{
    QString address = target.scheme + QLatin1String("://") + target.host;
    if (target.port != 80)
        address += u':' + QString::number(target.port);
    return address + target.pathAndQuery;
}

std::optional<ProxyServer> ProxyOfLists(const QString &proxyList, const QString &bypassList, const ServiceUrl &target)
{
    if (proxyList.trimmed().isEmpty() || BypassListNames(bypassList, target.host, target.port))
        return std::nullopt;
    return HttpProxyOfList(proxyList);
}

} // namespace

std::optional<ProxyServer> HttpProxyOfList(const QString &proxyList)
{
    static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
    for (const QString &entry : proxyList.split(separators, Qt::SkipEmptyParts)) {
        const qsizetype equals = entry.indexOf(u'=');
        if (equals < 0)
            return ParseProxyUrl(entry, 80);
        if (entry.left(equals).compare(QLatin1String("http"), Qt::CaseInsensitive) == 0)
            return ParseProxyUrl(entry.mid(equals + 1), 80);
    }
    return std::nullopt;
}

std::optional<ProxyServer> ProxyFromUserSettings(UserProxyCalls &calls, const ServiceUrl &target)
{
    const UserProxyConfig config = calls.CurrentUserConfig();
    if (config.autoDetect || !config.autoConfigUrl.isEmpty()) {
        const std::optional<ScriptProxyAnswer> answer
            = calls.ProxyForUrl(AddressOf(target), config.autoDetect, config.autoConfigUrl);
        if (answer)
            return answer->named ? ProxyOfLists(answer->proxy, answer->proxyBypass, target) : std::nullopt;
    }
    return ProxyOfLists(config.proxy, config.proxyBypass, target);
}

ProxyChoice UserSettingsProxyChoice(std::shared_ptr<UserProxyCalls> calls)
{
    struct Known {
        std::mutex lock;
        QHash<QString, std::optional<ProxyServer>> byHost;
    };
    auto known = std::make_shared<Known>();
    return [calls = std::move(calls), known](const ServiceUrl &target) {
        const QString key = target.host.toLower() + u':' + QString::number(target.port);
        const std::lock_guard held(known->lock);
        const auto found = known->byHost.constFind(key);
        if (found != known->byHost.constEnd())
            return *found;
        const std::optional<ProxyServer> proxy = ProxyFromUserSettings(*calls, target);
        known->byHost.insert(key, proxy);
        return proxy;
    };
}

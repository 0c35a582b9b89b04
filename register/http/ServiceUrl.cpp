#include "register/http/ServiceUrl.h"

#include "base/TallimarError.h"

namespace
{

int PortOf(const QString &portText, const QString &address)
{
    bool ok = false;
    const int port = portText.toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        throw TallimarError(QStringLiteral("Invalid port in address %1").arg(address));
    return port;
}

} // namespace

QString ServiceUrl::Path() const
{
    const qsizetype query = pathAndQuery.indexOf(u'?');
    return query < 0 ? pathAndQuery : pathAndQuery.left(query);
}

ServiceUrl ParseServiceUrl(const QString &address)
{
    const qsizetype schemeEnd = address.indexOf(QStringLiteral("://"));
    if (schemeEnd < 0)
        throw TallimarError(QStringLiteral("Invalid address %1").arg(address));
    ServiceUrl url;
    url.scheme = address.left(schemeEnd);
    const qsizetype hostStart = schemeEnd + 3;
    const qsizetype slash = address.indexOf(u'/', hostStart);
    const QString hostPort = slash < 0 ? address.mid(hostStart) : address.mid(hostStart, slash - hostStart);
    url.pathAndQuery = slash < 0 ? QStringLiteral("/") : address.mid(slash);
    // A "#" starts the fragment, which stays with the client.
    const qsizetype fragment = url.pathAndQuery.indexOf(u'#');
    if (fragment >= 0)
        url.pathAndQuery.truncate(fragment);
    const qsizetype colon = hostPort.lastIndexOf(u':');
    url.host = colon < 0 ? hostPort : hostPort.left(colon);
    if (colon >= 0)
        url.port = PortOf(hostPort.mid(colon + 1), address);
    return url;
}

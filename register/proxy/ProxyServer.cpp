#include "register/proxy/ProxyServer.h"

#include "register/proxy/ProxyFailure.h"

#include <QCoreApplication>
#include <QUrl>

namespace
{

// The texts of the proxy's address in the user's language (tallimar-cli_*.ts).
struct Text {
    Q_DECLARE_TR_FUNCTIONS(ProxyServer)
};

bool HasControlCharacter(const QString &text)
{
    for (const QChar unit : text)
        if (unit.unicode() < 0x20 || unit.unicode() == 0x7f)
            return true;
    return false;
}

// The address as a message shows it: without credentials, and a control character as "?", so
// that the message stays one line.
QString ShownAddress(const QString &text)
{
    QString shown = WithoutCredentials(text);
    for (QChar &unit : shown)
        if (unit.unicode() < 0x20 || unit.unicode() == 0x7f)
            unit = u'?';
    return shown;
}

[[noreturn]] void Refuse(const QString &text, const QString &reason)
{
    throw ProxyAddressError(Text::tr("The proxy address %1 cannot be used: %2").arg(ShownAddress(text), reason));
}

// The part after the scheme; only http:// is a proxy this client speaks to (no TLS, no SOCKS).
QString WithoutScheme(const QString &text)
{
    const qsizetype schemeEnd = text.indexOf(QLatin1String("://"));
    if (schemeEnd < 0)
        return text;
    if (text.left(schemeEnd).compare(QLatin1String("http"), Qt::CaseInsensitive) != 0)
        Refuse(text, Text::tr("only http:// proxies can be used."));
    return text.mid(schemeEnd + 3);
}

int PortOf(const QString &text, const QString &portText)
{
    bool ok = false;
    const int port = portText.toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        Refuse(text, Text::tr("the port must be a number from 1 to 65535."));
    return port;
}

void ReadCredentials(ProxyServer &proxy, const QString &text, const QString &userInfo)
{
    const qsizetype colon = userInfo.indexOf(u':');
    proxy.user = QUrl::fromPercentEncoding(userInfo.left(colon < 0 ? userInfo.size() : colon).toUtf8());
    proxy.password = colon < 0 ? QString() : QUrl::fromPercentEncoding(userInfo.mid(colon + 1).toUtf8());
    if (HasControlCharacter(proxy.user) || HasControlCharacter(proxy.password))
        Refuse(text, Text::tr("its user name or password holds a control character."));
    if (proxy.user.contains(u':'))
        Refuse(text, Text::tr("its user name holds a \":\"."));
}

} // namespace

QString ProxyServer::Shown() const
{
    return QStringLiteral("http://%1:%2").arg(host).arg(port);
}

QByteArray ProxyServer::Authorization() const
{
    if (user.isEmpty() && password.isEmpty())
        return {};
    return "Basic " + (user + u':' + password).toUtf8().toBase64();
}

bool operator==(const ProxyServer &left, const ProxyServer &right)
{
    return left.host == right.host && left.port == right.port && left.user == right.user
        && left.password == right.password;
}

ProxyServer ParseProxyUrl(const QString &text, int defaultPort)
{
    if (HasControlCharacter(text))
        Refuse(text, Text::tr("it holds a control character."));
    QString rest = WithoutScheme(text.trimmed());
    while (rest.endsWith(u'/'))
        rest.chop(1);
    if (rest.contains(u'/') || rest.contains(u'?') || rest.contains(u'#'))
        Refuse(text, Text::tr("a proxy address names no path."));
    ProxyServer proxy;
    const qsizetype at = rest.lastIndexOf(u'@');
    if (at >= 0)
        ReadCredentials(proxy, text, rest.left(at));
    const QString hostPort = rest.mid(at + 1);
    const qsizetype colon = hostPort.lastIndexOf(u':');
    proxy.host = colon < 0 ? hostPort : hostPort.left(colon);
    proxy.port = colon < 0 ? defaultPort : PortOf(text, hostPort.mid(colon + 1));
    if (proxy.host.isEmpty() || proxy.host.contains(u' '))
        Refuse(text, Text::tr("it names no host."));
    return proxy;
}

QString WithoutCredentials(const QString &proxyUrl)
{
    const qsizetype schemeEnd = proxyUrl.indexOf(QLatin1String("://"));
    const qsizetype start = schemeEnd < 0 ? 0 : schemeEnd + 3;
    const qsizetype slash = proxyUrl.indexOf(u'/', start);
    const qsizetype at = proxyUrl.lastIndexOf(u'@', slash < 0 ? -1 : slash);
    if (at < start)
        return proxyUrl;
    return proxyUrl.left(start) + proxyUrl.mid(at + 1);
}

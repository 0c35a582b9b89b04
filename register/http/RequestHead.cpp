#include "register/http/RequestHead.h"

#include "base/Ascii.h"

namespace
{

const QString AcceptValue = QStringLiteral("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
const QString UserAgentValue = QStringLiteral("Mozilla/3.0 (compatible; Indy Library)");

// The request line and the header lines are ASCII; a character outside it goes out as "?".
QByteArray AsciiBytes(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar unit : text)
        bytes.append(unit.unicode() > 127 ? '?' : static_cast<char>(unit.unicode()));
    return bytes;
}

bool BreaksRequestLine(unsigned char byte)
{
    return byte < 0x21;
}

// The Host header's value: the port only where it is not http's own.
QString HostValue(const ServiceUrl &url)
{
    QString host = url.host;
    if (url.port != 80)
        host += u':' + QString::number(url.port);
    return host;
}

QByteArray Head(
    const ServiceUrl &url, const QByteArray &target, const QString &cookieHeader, const QByteArray &proxyAuthorization)
{
    QByteArray head = "GET " + target + " HTTP/1.1\r\n";
    head += "Host: " + AsciiBytes(HostValue(url)) + "\r\n";
    head += "Accept: " + AsciiBytes(AcceptValue) + "\r\n";
    head += "Accept-Encoding: identity\r\n";
    head += "User-Agent: " + AsciiBytes(UserAgentValue) + "\r\n";
    if (!proxyAuthorization.isEmpty())
        head += "Proxy-Authorization: " + proxyAuthorization + "\r\n";
    if (!cookieHeader.isEmpty())
        head += "Cookie: " + AsciiBytes(cookieHeader) + "\r\n";
    head += "\r\n";
    return head;
}

} // namespace

QByteArray WireTarget(const QString &pathAndQuery)
{
    return PercentEncoded(AsciiBytes(pathAndQuery), BreaksRequestLine);
}

QByteArray RequestHead(const ServiceUrl &url, const QString &cookieHeader)
{
    return Head(url, WireTarget(url.pathAndQuery), cookieHeader, {});
}

QByteArray ProxyRequestHead(const ServiceUrl &url, const QString &cookieHeader, const QByteArray &proxyAuthorization)
{
    const QByteArray target = "http://" + WireTarget(HostValue(url)) + WireTarget(url.pathAndQuery);
    return Head(url, target, cookieHeader, proxyAuthorization);
}

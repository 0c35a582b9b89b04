#include "register/RequestHead.h"

#include "register/Errors.h"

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

int PortOf(const QString &portText, const QString &address)
{
    bool ok = false;
    const int port = portText.toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        throw TallimarError(QStringLiteral("Invalid port in address %1").arg(address));
    return port;
}

} // namespace

QString RequestTarget::Path() const
{
    const qsizetype query = target.indexOf(u'?');
    return query < 0 ? target : target.left(query);
}

RequestTarget SplitAddress(const QString &address)
{
    const qsizetype schemeEnd = address.indexOf(QStringLiteral("://"));
    if (schemeEnd < 0)
        throw TallimarError(QStringLiteral("Invalid address %1").arg(address));
    RequestTarget request;
    request.scheme = address.left(schemeEnd);
    const qsizetype hostStart = schemeEnd + 3;
    const qsizetype slash = address.indexOf(u'/', hostStart);
    const QString hostPort = slash < 0 ? address.mid(hostStart) : address.mid(hostStart, slash - hostStart);
    request.target = slash < 0 ? QStringLiteral("/") : address.mid(slash);
    // A "#" starts the fragment, which stays with the client.
    const qsizetype fragment = request.target.indexOf(u'#');
    if (fragment >= 0)
        request.target.truncate(fragment);
    const qsizetype colon = hostPort.lastIndexOf(u':');
    request.host = colon < 0 ? hostPort : hostPort.left(colon);
    if (colon >= 0)
        request.port = PortOf(hostPort.mid(colon + 1), address);
    return request;
}

QByteArray WireTarget(const QString &target)
{
    static const char Hex[] = "0123456789ABCDEF";
    QByteArray wire;
    wire.reserve(target.size());
    for (const char byte : AsciiBytes(target)) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x21) {
            wire.append('%');
            wire.append(Hex[code >> 4]);
            wire.append(Hex[code & 0x0F]);
        } else {
            wire.append(byte);
        }
    }
    return wire;
}

QByteArray RequestHead(const RequestTarget &request, const QString &cookieHeader)
{
    QString host = request.host;
    if (request.port != 80)
        host += u':' + QString::number(request.port);
    QByteArray head = "GET " + WireTarget(request.target) + " HTTP/1.1\r\n";
    head += "Host: " + AsciiBytes(host) + "\r\n";
    head += "Accept: " + AsciiBytes(AcceptValue) + "\r\n";
    head += "Accept-Encoding: identity\r\n";
    head += "User-Agent: " + AsciiBytes(UserAgentValue) + "\r\n";
    if (!cookieHeader.isEmpty())
        head += "Cookie: " + AsciiBytes(cookieHeader) + "\r\n";
    head += "\r\n";
    return head;
}

#include "register/proxy/ProxyBypass.h"

#include <QRegularExpression>
#include <QStringList>

namespace
{

struct Entry {
    QString host;
    // 0 for any port.
    int port = 0;
};

// "host:port", "[v6]:port" or a bare host; a part after ":" that is no port is part of the host.
Entry EntryOf(const QString &text)
{
    const qsizetype colon = text.lastIndexOf(u':');
    const qsizetype bracket = text.lastIndexOf(u']');
    if (colon > 0 && colon > bracket) {
        bool ok = false;
        const int port = text.mid(colon + 1).toInt(&ok);
        if (ok)
            return { text.left(colon), port };
    }
    return { text, 0 };
}

QString WithoutTrailingDot(QString host)
{
    if (host.endsWith(u'.'))
        host.chop(1);
    return host;
}

bool NamesDomain(QString domain, const QString &host)
{
    domain = WithoutTrailingDot(domain);
    if (domain.startsWith(u'.'))
        domain.remove(0, 1);
    if (domain.isEmpty())
        return false;
    return host.compare(domain, Qt::CaseInsensitive) == 0 || host.endsWith(u'.' + domain, Qt::CaseInsensitive);
}

bool MatchesWildcard(const QString &pattern, const QString &host)
{
    const QString expression
        = QRegularExpression::wildcardToRegularExpression(pattern, QRegularExpression::UnanchoredWildcardConversion);
    const QRegularExpression anchored(
        QRegularExpression::anchoredPattern(expression), QRegularExpression::CaseInsensitiveOption);
    return anchored.match(host).hasMatch();
}

} // namespace

bool NoProxyNames(const QString &noProxy, const QString &host, int port)
{
    const QString name = WithoutTrailingDot(host);
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    for (const QString &text : noProxy.split(separators, Qt::SkipEmptyParts)) {
        if (text == u'*')
            return true;
        const Entry entry = EntryOf(text);
        if ((entry.port == 0 || entry.port == port) && NamesDomain(entry.host, name))
            return true;
    }
    return false;
}

bool BypassListNames(const QString &bypassList, const QString &host, int port)
{
    static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
    for (QString text : bypassList.split(separators, Qt::SkipEmptyParts)) {
        if (text.compare(QLatin1String("<local>"), Qt::CaseInsensitive) == 0) {
            if (!host.contains(u'.'))
                return true;
            continue;
        }
        if (text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
            text.remove(0, 7);
        else if (text.contains(QLatin1String("://")))
            continue;
        const Entry entry = EntryOf(text);
        if ((entry.port == 0 || entry.port == port) && MatchesWildcard(entry.host, host))
            return true;
    }
    return false;
}

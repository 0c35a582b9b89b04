#include "register/PageDecoding.h"

#include "register/CodePage.h"
#include "register/MetaScan.h"
#include "register/XmlEncoding.h"

namespace
{

// A Content-Type value split into its media type and its charset parameter.
struct ContentType {
    QString mediaType; // lower case, without parameters
    QString charset;
    bool hasCharset = false;
};

QString Unquoted(const QString &value)
{
    const QString trimmed = value.trimmed();
    if (trimmed.size() >= 2 && (trimmed.front() == u'"' || trimmed.front() == u'\'')
        && trimmed.back() == trimmed.front())
        return trimmed.mid(1, trimmed.size() - 2).trimmed();
    return trimmed;
}

ContentType ParseContentType(const QString &value)
{
    ContentType parsed;
    const QStringList parts = value.split(u';');
    parsed.mediaType = parts.first().trimmed().toLower();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const qsizetype equals = parts[i].indexOf(u'=');
        if (equals < 0 || parts[i].left(equals).trimmed().compare(u"charset", Qt::CaseInsensitive) != 0)
            continue;
        parsed.charset = Unquoted(parts[i].mid(equals + 1));
        parsed.hasCharset = true;
    }
    return parsed;
}

QString Subtype(const QString &mediaType)
{
    return mediaType.section(u'/', 1);
}

bool IsTextType(const QString &mediaType)
{
    return mediaType.section(u'/', 0, 0) == u"text";
}

// RFC 3023 defaults: XML text is US-ASCII unless labelled, every other text is ISO-8859-1.
QString TextDefaultCharset(const QString &mediaType)
{
    const QString subtype = Subtype(mediaType);
    if (subtype == u"xml" || subtype == u"xml-external-parsed-entity" || subtype.endsWith(u"+xml"))
        return QStringLiteral("us-ascii");
    return QStringLiteral("ISO-8859-1");
}

// The charset the reply's headers give: the Content-Type's parameter, else the default of text.
ContentType EvaluateHeaders(const HeaderList &headers)
{
    ContentType contentType;
    if (headers.Contains(QStringLiteral("Content-Type")))
        contentType = ParseContentType(headers.Value(QStringLiteral("Content-Type")));
    if (!contentType.hasCharset && IsTextType(contentType.mediaType))
        contentType.charset = TextDefaultCharset(contentType.mediaType);
    return contentType;
}

bool DeclaresInPage(const QString &mediaType)
{
    return mediaType == u"text/html" || mediaType == u"text/html-sandboxed" || mediaType == u"application/xhtml+xml";
}

bool IsXmlMediaType(const QString &mediaType)
{
    if (mediaType == u"application/xml" || mediaType == u"application/xml-external-parsed-entity"
        || mediaType == u"application/xml-dtd")
        return true;
    return !IsTextType(mediaType) && Subtype(mediaType).endsWith(u"+xml");
}

} // namespace

// An unknown name gives code page 0, which no converter serves: the bytes read as Latin-1.
QString DecodeWithCharset(const QString &charsetName, const QByteArray &bytes)
{
    return FromCodePage(bytes, CodePageForCharset(charsetName));
}

QString ChooseCharset(HeaderList &replyHeaders, const QByteArray &body)
{
    ContentType contentType = EvaluateHeaders(replyHeaders);
    if (DeclaresInPage(contentType.mediaType)) {
        const QList<HeaderList::Field> declared = ScanMetaHeaders(body);
        for (const HeaderList::Field &field : declared)
            replyHeaders.Set(field.name, field.value);
        if (!declared.isEmpty())
            contentType = EvaluateHeaders(replyHeaders);
    }
    if (IsXmlMediaType(contentType.mediaType))
        return XmlEncodingName(body);
    return contentType.charset;
}

QString BodyToText(HeaderList &replyHeaders, const QByteArray &body)
{
    return DecodeWithCharset(ChooseCharset(replyHeaders, body), body);
}

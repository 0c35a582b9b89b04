#include "register/charset/PageDecoding.h"

#include "register/charset/CodePageTable.h"
#include "register/charset/MetaScan.h"
#include "register/charset/XmlEncoding.h"

namespace
{

// A Content-Type value split into its media type and its charset parameter.
struct ContentType {
    QString mediaType; // lower case, without parameters
    QString charset;
    bool hasCharset = false;
};

QStringView Unquoted(QStringView value)
{
    const QStringView trimmed = value.trimmed();
    if (trimmed.size() >= 2 && (trimmed.front() == u'"' || trimmed.front() == u'\'')
        && trimmed.back() == trimmed.front())
        return trimmed.sliced(1, trimmed.size() - 2).trimmed();
    return trimmed;
}

// Read in place: a reply is decoded per page, and these few fields are all it needs of the value.
ContentType ParseContentType(QStringView value)
{
    ContentType parsed;
    bool mediaType = true;
    for (const QStringView part : qTokenize(value, u';')) {
        if (mediaType) {
            parsed.mediaType = part.trimmed().toString().toLower();
            mediaType = false;
            continue;
        }
        const qsizetype equals = part.indexOf(u'=');
        if (equals < 0 || part.first(equals).trimmed().compare(u"charset", Qt::CaseInsensitive) != 0)
            continue;
        parsed.charset = Unquoted(part.sliced(equals + 1)).toString();
        parsed.hasCharset = true;
    }
    return parsed;
}

// The parts of a media type before and after its first "/"; no "/": all of it is the type.
QStringView TopLevelType(QStringView mediaType)
{
    const qsizetype slash = mediaType.indexOf(u'/');
    return slash < 0 ? mediaType : mediaType.first(slash);
}

QStringView Subtype(QStringView mediaType)
{
    const qsizetype slash = mediaType.indexOf(u'/');
    return slash < 0 ? QStringView() : mediaType.sliced(slash + 1);
}

bool IsTextType(QStringView mediaType)
{
    return TopLevelType(mediaType) == u"text";
}

// RFC 3023 defaults: XML text is US-ASCII unless labelled, every other text is ISO-8859-1.
QString TextDefaultCharset(QStringView mediaType)
{
    const QStringView subtype = Subtype(mediaType);
    if (subtype == u"xml" || subtype == u"xml-external-parsed-entity" || subtype.endsWith(u"+xml"))
        return QStringLiteral("us-ascii");
    return QStringLiteral("ISO-8859-1");
}

// The charset the reply's headers give: the Content-Type's parameter, else the default of text.
// A reply without the header reads as one with an empty value: no media type, no charset.
ContentType EvaluateHeaders(const HeaderList &headers)
{
    static const QString name = QStringLiteral("Content-Type");
    ContentType contentType = ParseContentType(headers.Value(name));
    if (!contentType.hasCharset && IsTextType(contentType.mediaType))
        contentType.charset = TextDefaultCharset(contentType.mediaType);
    return contentType;
}

bool DeclaresInPage(QStringView mediaType)
{
    return mediaType == u"text/html" || mediaType == u"text/html-sandboxed" || mediaType == u"application/xhtml+xml";
}

bool IsXmlMediaType(QStringView mediaType)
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
    return FromCodePageByTable(bytes, CodePageForCharset(charsetName));
}

HeaderList WithDeclaredHeaders(const HeaderList &replyHeaders, const QByteArray &body)
{
    HeaderList headers = replyHeaders;
    for (const HeaderList::Field &field : ScanMetaHeaders(body))
        headers.Set(field.name, field.value);
    return headers;
}

QString ChooseCharset(const HeaderList &replyHeaders, const QByteArray &body)
{
    ContentType contentType = EvaluateHeaders(replyHeaders);
    if (DeclaresInPage(contentType.mediaType))
        contentType = EvaluateHeaders(WithDeclaredHeaders(replyHeaders, body));
    if (IsXmlMediaType(contentType.mediaType))
        return XmlEncodingName(body);
    return contentType.charset;
}

QString BodyToText(const HeaderList &replyHeaders, const QByteArray &body)
{
    return DecodeWithCharset(ChooseCharset(replyHeaders, body), body);
}

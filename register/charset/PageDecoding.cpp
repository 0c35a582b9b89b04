#include "register/charset/PageDecoding.h"

#include "register/charset/CodePageTable.h"
#include "register/charset/MetaScan.h"
#include "register/charset/XmlEncoding.h"

#include <algorithm>
#include <optional>

namespace
{

// A Content-Type value's media type and charset parameter, as views into the value (or into the
// lower-case copy of a media type that was not lower case already).
struct ContentType {
    QStringView mediaType; // lower case, without parameters
    QStringView charset;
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

bool IsLowerAscii(QStringView text)
{
    return std::all_of(
        text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80 && !(c >= u'A' && c <= u'Z'); });
}

// The media type in lower case; a copy is made only where lower-casing changes it.
QStringView LowerMediaType(QStringView mediaType, QString &lowered)
{
    if (IsLowerAscii(mediaType))
        return mediaType;
    lowered = mediaType.toString().toLower();
    return lowered;
}

// Read in place: a reply is decoded per page, and these few fields are all it needs of the value.
ContentType ParseContentType(QStringView value, QString &loweredMediaType)
{
    ContentType parsed;
    bool mediaType = true;
    for (const QStringView part : qTokenize(value, u';')) {
        if (mediaType) {
            parsed.mediaType = LowerMediaType(part.trimmed(), loweredMediaType);
            mediaType = false;
            continue;
        }
        const qsizetype equals = part.indexOf(u'=');
        if (equals < 0 || part.first(equals).trimmed().compare(u"charset", Qt::CaseInsensitive) != 0)
            continue;
        parsed.charset = Unquoted(part.sliced(equals + 1));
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
QStringView TextDefaultCharset(QStringView mediaType)
{
    const QStringView subtype = Subtype(mediaType);
    if (subtype == u"xml" || subtype == u"xml-external-parsed-entity" || subtype.endsWith(u"+xml"))
        return u"us-ascii";
    return u"ISO-8859-1";
}

// The charset a Content-Type value gives: its parameter, else the default of text. A reply
// without the header reads as one with an empty value: no media type, no charset.
ContentType EvaluateContentType(QStringView value, QString &loweredMediaType)
{
    ContentType contentType = ParseContentType(value, loweredMediaType);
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

const QString ContentTypeName = QStringLiteral("Content-Type");

// The value HeaderList::Value gives, without a copy.
QStringView ReplyContentType(const HeaderList &headers)
{
    for (const HeaderList::Field &field : headers.Fields())
        if (field.name.size() == ContentTypeName.size()
            && field.name.compare(ContentTypeName, Qt::CaseInsensitive) == 0)
            return field.value;
    return {};
}

// Of the page's declarations merged into the reply's headers, the one that names Content-Type
// last is the one that header ends with. Declared names are Latin-1, and no Latin-1 character
// outside ASCII folds to an ASCII letter, so they compare as ASCII does.
std::optional<QString> DeclaredContentType(const QByteArray &body)
{
    const MetaDeclarations declarations = ScanMetaDeclarations(body);
    for (auto last = declarations.rbegin(); last != declarations.rend(); ++last) {
        const auto &declaration = *last;
        if (declaration.charset)
            return DeclaredField(declaration).value;
        if (declaration.name.compare("Content-Type", Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(declaration.value);
    }
    return std::nullopt;
}

// The charset ChooseCharset gives, as a view into the reply's headers, into what the body declares
// or into a constant: a page is decoded with it, and only ChooseCharset's callers need a copy.
class ChosenCharset
{
public:
    ChosenCharset(const HeaderList &replyHeaders, const QByteArray &body);
    ChosenCharset(const ChosenCharset &) = delete;
    ChosenCharset &operator=(const ChosenCharset &) = delete;

    QStringView Name() const { return m_name; }

private:
    QString m_declared;
    QString m_loweredMediaType;
    QString m_xmlName;
    QStringView m_name;
};

ChosenCharset::ChosenCharset(const HeaderList &replyHeaders, const QByteArray &body)
{
    ContentType contentType = EvaluateContentType(ReplyContentType(replyHeaders), m_loweredMediaType);
    if (DeclaresInPage(contentType.mediaType)) {
        if (std::optional<QString> declared = DeclaredContentType(body)) {
            m_declared = *std::move(declared);
            contentType = EvaluateContentType(m_declared, m_loweredMediaType);
        }
    }
    if (IsXmlMediaType(contentType.mediaType)) {
        m_xmlName = XmlEncodingName(body);
        m_name = m_xmlName;
    } else {
        m_name = contentType.charset;
    }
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
    return ChosenCharset(replyHeaders, body).Name().toString();
}

QString BodyToText(const HeaderList &replyHeaders, const QByteArray &body)
{
    const ChosenCharset charset(replyHeaders, body);
    return FromCodePageByTable(body, CodePageForCharset(charset.Name()));
}

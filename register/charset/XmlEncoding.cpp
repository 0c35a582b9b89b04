#include "register/charset/XmlEncoding.h"

#include "base/CodePage.h"

#include <QRegularExpression>

namespace
{

struct Signature {
    QByteArrayView bytes;
    const char *name;
};

bool StartsWith(const QByteArray &body, QByteArrayView prefix)
{
    return body.startsWith(prefix);
}

// Appendix F.1, with a byte-order mark: the mark alone decides.
const char *ByteOrderMarkEncoding(const QByteArray &body)
{
    static const Signature marks[] = {
        { QByteArrayView("\x00\x00\xFE\xFF", 4), "UTF-32BE" },
        { QByteArrayView("\xFF\xFE\x00\x00", 4), "UTF-32LE" },
        { QByteArrayView("\xFE\xFF", 2), "UTF-16BE" },
        { QByteArrayView("\xFF\xFE", 2), "UTF-16LE" },
        { QByteArrayView("\xEF\xBB\xBF", 3), "UTF-8" },
    };
    for (const Signature &mark : marks)
        if (StartsWith(body, mark.bytes))
            return mark.name;
    return nullptr;
}

struct Family {
    QByteArrayView firstBytes;
    int codePage; // the code page the declaration is read in
    const char *name; // the family's own encoding, for the wide forms; else null
};

// Appendix F.1, without a byte-order mark: "<?xml" in one of the encoding families.
const Family *DeclarationFamily(const QByteArray &body)
{
    static const Family families[] = {
        { QByteArrayView("\x00\x00\x00\x3C", 4), 12001, "UTF-32BE" },
        { QByteArrayView("\x3C\x00\x00\x00", 4), 12000, "UTF-32LE" },
        { QByteArrayView("\x00\x3C\x00\x3F", 4), 1201, "UTF-16BE" },
        { QByteArrayView("\x3C\x00\x3F\x00", 4), 1200, "UTF-16LE" },
        { QByteArrayView(R"(<?xm)", 4), CodePage::Latin1, nullptr },
        { QByteArrayView("\x4C\x6F\xA7\x94", 4), 37, nullptr },
    };
    for (const Family &family : families)
        if (StartsWith(body, family.firstBytes))
            return &family;
    return nullptr;
}

// The EncName of the XML declaration at the start of the text, or an empty text.
QString DeclaredEncoding(const QString &text)
{
    static const QRegularExpression declaration(QStringLiteral(
        R"re(^<\?xml\s[^>]*?\bencoding\s*=\s*(?:"([A-Za-z][A-Za-z0-9._-]*)"|'([A-Za-z][A-Za-z0-9._-]*)'))re"));
    const QRegularExpressionMatch match = declaration.match(text);
    return match.hasMatch() ? match.captured(1) + match.captured(2) : QString();
}

} // namespace

QString XmlEncodingName(const QByteArray &body)
{
    if (const char *marked = ByteOrderMarkEncoding(body))
        return QString::fromLatin1(marked);
    const Family *family = DeclarationFamily(body);
    if (!family)
        return QStringLiteral("UTF-8");
    // The wide forms can only be what their bytes show; a declaration there merely confirms it.
    if (family->name)
        return QString::fromLatin1(family->name);
    // A declaration is short; reading a bounded head of the body keeps a large page cheap.
    const QString declared = DeclaredEncoding(FromCodePage(body.left(1024), family->codePage));
    return declared.isEmpty() ? QStringLiteral("UTF-8") : declared;
}

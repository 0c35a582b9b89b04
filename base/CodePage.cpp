#include "base/CodePage.h"

#include "base/CodePageSystem.h"

namespace
{

// A code page the system cannot convert: each character up to U+00FF as the byte of its number,
// every other one as "?".
QByteArray Latin1CharacterBytes(const QString &text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        bytes[i] = unit <= 0xFF ? static_cast<char>(unit) : '?';
    }
    return bytes;
}

} // namespace

QByteArray ToCodePage(const QString &text, int codePage)
{
    if (!IsConvertibleCodePage(codePage))
        return Latin1CharacterBytes(text);
    return SystemToCodePage(text, codePage);
}

QString FromCodePage(const QByteArray &bytes, int codePage)
{
    if (!IsConvertibleCodePage(codePage))
        return QString::fromLatin1(bytes);
    return SystemFromCodePage(bytes, codePage);
}

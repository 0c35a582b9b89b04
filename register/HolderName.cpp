#include "register/HolderName.h"

#include "base/Ascii.h"

namespace
{

// Only the space and the control characters are trimmed; U+00A0 and U+3000 stay.
bool IsTrimmed(QChar character)
{
    return character.unicode() <= 0x20;
}

QString TrimmedHolder(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsTrimmed(text.at(first)))
        ++first;
    while (last > first && IsTrimmed(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

// The escape set below 0x80 is the control bytes and these seven; "&", "=", "?" and "/" pass.
bool IsEscaped(unsigned char byte)
{
    switch (byte) {
    case ' ':
    case '#':
    case '%':
    case '*':
    case '+':
    case '<':
    case '>':
        return true;
    default:
        return byte < 0x20 || byte >= 0x80;
    }
}

} // namespace

QString EncodeHolderName(const QString &holderText, int codePage)
{
    return PercentEncodeAnsi(ToCodePage(TrimmedHolder(holderText), codePage));
}

QString PercentEncodeAnsi(const QByteArray &bytes)
{
    return QString::fromLatin1(PercentEncoded(bytes, IsEscaped));
}

#include "register/HolderName.h"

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
    static constexpr char HexDigits[] = "0123456789ABCDEF";
    QString encoded;
    encoded.reserve(bytes.size() * 3);
    for (const char character : bytes) {
        const auto byte = static_cast<unsigned char>(character);
        if (IsEscaped(byte)) {
            encoded += QLatin1Char('%');
            encoded += QLatin1Char(HexDigits[byte >> 4]);
            encoded += QLatin1Char(HexDigits[byte & 0x0F]);
        } else {
            encoded += QLatin1Char(character);
        }
    }
    return encoded;
}

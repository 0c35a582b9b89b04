#include "base/Ascii.h"

int HexDigitValue(QChar character)
{
    const char16_t unit = character.unicode();
    if (unit >= u'0' && unit <= u'9')
        return unit - u'0';
    if (unit >= u'a' && unit <= u'f')
        return unit - u'a' + 10;
    if (unit >= u'A' && unit <= u'F')
        return unit - u'A' + 10;
    return -1;
}

QByteArray PercentEncoded(const QByteArray &bytes, bool (*isEscaped)(unsigned char byte))
{
    static constexpr char HexDigits[] = "0123456789ABCDEF";
    QByteArray encoded;
    encoded.reserve(bytes.size() * 3);
    for (const char character : bytes) {
        const auto byte = static_cast<unsigned char>(character);
        if (isEscaped(byte)) {
            encoded += '%';
            encoded += HexDigits[byte >> 4];
            encoded += HexDigits[byte & 0x0F];
        } else {
            encoded += character;
        }
    }
    return encoded;
}

#include "queries/IntegerParse.h"

#include "base/Ascii.h"
#include "base/TallimarError.h"

#include <QStringView>
#include <optional>

namespace
{

// The hexadecimal prefixes the range fields accept, longest first so that "0x" is not read as a
// decimal zero followed by garbage.
qsizetype HexPrefixLength(QStringView digits)
{
    if (digits.startsWith(u"0x") || digits.startsWith(u"0X"))
        return 2;
    if (digits.startsWith(u'$') || digits.startsWith(u'x') || digits.startsWith(u'X'))
        return 1;
    return 0;
}

// All 32 bits of the digits; leading zeros do not count towards the eight significant digits.
std::optional<quint32> HexBits(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    quint32 bits = 0;
    int significant = 0;
    for (const QChar c : digits) {
        const int value = HexDigitValue(c);
        if (value < 0)
            return std::nullopt;
        if (bits != 0 || value != 0)
            ++significant;
        if (significant > 8)
            return std::nullopt;
        bits = (bits << 4) | quint32(value);
    }
    return bits;
}

// The magnitude of decimal digits, or nothing once it passes 2^31 (the largest magnitude a
// negative value may have).
std::optional<quint32> DecimalMagnitude(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    quint64 magnitude = 0;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (u - u'0');
        if (magnitude > 0x80000000U)
            return std::nullopt;
    }
    return quint32(magnitude);
}

std::optional<qint32> ParseInteger(QStringView text)
{
    while (text.startsWith(u' '))
        text = text.mid(1);
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.mid(1);

    if (const qsizetype prefix = HexPrefixLength(text)) {
        const std::optional<quint32> bits = HexBits(text.mid(prefix));
        if (!bits)
            return std::nullopt;
        // The bits are a signed value; "-" negates it, with the wrap of 32-bit arithmetic.
        return qint32(negative ? 0U - *bits : *bits);
    }

    const std::optional<quint32> magnitude = DecimalMagnitude(text);
    if (!magnitude || (!negative && *magnitude > 0x7FFFFFFFU))
        return std::nullopt;
    return qint32(negative ? 0U - *magnitude : *magnitude);
}

} // namespace

qint32 StrToInt(const QString &text)
{
    if (const std::optional<qint32> value = ParseInteger(text))
        return *value;
    throw TallimarError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

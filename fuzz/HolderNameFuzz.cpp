// The holder value of a holder lookup over arbitrary names. The first input byte chooses the ANSI
// code page; the rest is both a byte string for PercentEncodeAnsi and a name of UTF-16 code units
// (lone surrogates included) for EncodeHolderName. The encoded text is printable ASCII in which
// only the escape set is escaped, always as "%" and two upper-case hexadecimal digits, and it
// decodes to the bytes it was made from.
#include "register/HolderName.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace
{

const int CodePages[]
    = { CodePage::Gbk, CodePage::Utf8, 1252, 932, 949, 950, 54936, CodePage::UsAscii, CodePage::Latin1 };

// Kept out of line, so that a crash's stack names the line of the property that failed.
[[gnu::noinline]] void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool NeedsEscape(unsigned char byte)
{
    static const QByteArray EscapedBelow0x80(" #%*+<>");
    return byte < 0x20 || byte >= 0x80 || EscapedBelow0x80.contains(static_cast<char>(byte));
}

std::optional<int> HexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return std::nullopt;
}

// The bytes an encoded text stands for; it fails (aborts) on anything PercentEncodeAnsi must not
// write: a character outside U+0021..U+007F, an unescaped byte of the escape set, an escape of a
// byte outside it, or an escape that is not "%" and two upper-case hexadecimal digits.
QByteArray Decoded(const QString &encoded)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const QChar c = encoded.at(i);
        Require(c >= u'\x21' && c <= u'\x7F');
        if (c != u'%') {
            Require(!NeedsEscape(static_cast<unsigned char>(c.unicode())));
            bytes += static_cast<char>(c.unicode());
            continue;
        }
        Require(i + 2 < encoded.size());
        const std::optional<int> high = HexDigit(encoded.at(i + 1));
        const std::optional<int> low = HexDigit(encoded.at(i + 2));
        Require(high && low);
        const auto byte = static_cast<unsigned char>(*high << 4 | *low);
        Require(NeedsEscape(byte));
        bytes += static_cast<char>(byte);
        i += 2;
    }
    return bytes;
}

// Only U+0000..U+0020 go; U+00A0 and U+3000 stay.
QString Trimmed(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 0x20)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 0x20)
        --last;
    return text.sliced(first, last - first);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int codePage = CodePages[data[0] % std::size(CodePages)];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));

    Require(Decoded(PercentEncodeAnsi(bytes)) == bytes);

    QString name(bytes.size() / 2, Qt::Uninitialized);
    std::memcpy(name.data(), bytes.constData(), name.size() * sizeof(QChar));
    const QString encoded = EncodeHolderName(name, codePage);
    Require(Decoded(encoded) == ToCodePage(Trimmed(name), codePage));
    Require(EncodeHolderName(QStringLiteral(" \t\r\n") + name + QStringLiteral("\x01 "), codePage) == encoded);
    return 0;
}

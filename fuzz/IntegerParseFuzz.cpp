// The range fields' integer parse over arbitrary texts (the input read as UTF-8). Every text either
// fails with the message that names it or gives the value that a reading of the same text with
// std::from_chars gives; a value read back from its decimal form is the same value.
#include "base/TallimarError.h"
#include "queries/IntegerParse.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace
{

// Kept out of line, so that a crash's stack names the line of the property that failed.
[[gnu::noinline]] void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// The accepted texts are ASCII: blanks, a sign, a hexadecimal prefix, then digits that std::from_chars
// reads on its own (it takes neither a sign nor a prefix for an unsigned type).
std::optional<qint32> ExpectedValue(const QString &text)
{
    qsizetype at = 0;
    while (at < text.size() && text.at(at) == u' ')
        ++at;
    std::string rest;
    for (const QChar c : QStringView(text).sliced(at)) {
        if (c.unicode() > 0x7F)
            return std::nullopt;
        rest += static_cast<char>(c.unicode());
    }
    const bool negative = rest.starts_with('-');
    if (negative || rest.starts_with('+'))
        rest.erase(0, 1);
    int base = 10;
    if (rest.starts_with("0x") || rest.starts_with("0X")) {
        base = 16;
        rest.erase(0, 2);
    } else if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
        base = 16;
        rest.erase(0, 1);
    }
    std::uint64_t magnitude = 0;
    const char *end = rest.data() + rest.size();
    const auto [stop, error] = std::from_chars(rest.data(), end, magnitude, base);
    if (rest.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    if (base == 16) {
        // Eight significant hexadecimal digits are the 32 bits of a signed value; "-" negates it
        // with the wrap of 32-bit arithmetic.
        if (magnitude > 0xFFFFFFFFU)
            return std::nullopt;
        const auto bits = static_cast<std::uint32_t>(magnitude);
        return static_cast<qint32>(negative ? 0U - bits : bits);
    }
    if (magnitude > (negative ? 0x80000000U : 0x7FFFFFFFU))
        return std::nullopt;
    return static_cast<qint32>(negative ? -static_cast<std::int64_t>(magnitude) : magnitude);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const std::optional<qint32> expected = ExpectedValue(text);
    try {
        const qint32 value = StrToInt(text);
        Require(expected == value);
        Require(StrToInt(QString::number(value)) == value);
    } catch (const TallimarError &error) {
        Require(!expected);
        // Compared as the error carries a message (as UTF-8, up to a NUL), since any text can be typed.
        const QString message = QStringLiteral("'%1' is not a valid integer value").arg(text);
        Require(error.Message() == TallimarError(message).Message());
    }
    return 0;
}

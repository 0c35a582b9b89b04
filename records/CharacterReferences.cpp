#include "records/CharacterReferences.h"

#include <QStringView>

namespace
{

struct NamedReference {
    const char *name;
    char32_t codePoint;
};

const NamedReference NamedReferences[] = { { "quot", U'"' }, { "amp", U'&' }, { "lt", U'<' }, { "gt", U'>' },
    { "apos", U'\'' }, { "nbsp", 0xA0 }, { "copy", 0xA9 }, { "reg", 0xAE }, { "middot", 0xB7 }, { "ndash", 0x2013 },
    { "mdash", 0x2014 }, { "lsquo", 0x2018 }, { "rsquo", 0x2019 }, { "ldquo", 0x201C }, { "rdquo", 0x201D },
    { "hellip", 0x2026 }, { "times", 0xD7 }, { "yen", 0xA5 } };

// The character a reference between "&" and ";" stands for; nothing for no character.
std::optional<char32_t> Referenced(QStringView reference)
{
    if (reference.startsWith(u'#')) {
        const bool hex = reference.size() > 1 && (reference.at(1) == u'x' || reference.at(1) == u'X');
        const QStringView digits = reference.sliced(hex ? 2 : 1);
        bool ok = false;
        const uint value = digits.size() <= 8 ? digits.toUInt(&ok, hex ? 16 : 10) : 0;
        // toUInt takes a sign or blanks, which a reference does not have.
        if (!ok || digits.isEmpty() || !digits.front().isLetterOrNumber() || value == 0 || value > 0x10FFFF
            || (value >= 0xD800 && value <= 0xDFFF))
            return std::nullopt;
        return char32_t(value);
    }
    for (const NamedReference &named : NamedReferences)
        if (reference == QLatin1String(named.name))
            return named.codePoint;
    return std::nullopt;
}

} // namespace

std::optional<QString> TextAsRead(const std::optional<QString> &text)
{
    if (!text || !text->contains(u'&'))
        return std::nullopt;
    QString read;
    read.reserve(text->size());
    qsizetype at = 0;
    bool decoded = false;
    while (at < text->size()) {
        const qsizetype amp = text->indexOf(u'&', at);
        const qsizetype end = amp < 0 ? -1 : text->indexOf(u';', amp);
        if (amp < 0 || end < 0) {
            read += QStringView(*text).sliced(at);
            break;
        }
        read += QStringView(*text).sliced(at, amp - at);
        const std::optional<char32_t> character = Referenced(QStringView(*text).sliced(amp + 1, end - amp - 1));
        if (character) {
            read += QString::fromUcs4(&*character, 1);
            decoded = true;
            at = end + 1;
        } else {
            read += u'&';
            at = amp + 1;
        }
    }
    return decoded ? std::optional(read) : std::nullopt;
}

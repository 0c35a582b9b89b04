#pragma once

#include <QByteArray>
#include <QString>
#include <ostream>

// GoogleTest printers for Qt's text types, so that a failed comparison shows the text (control
// characters escaped) rather than a dump of code units. Include them before the tests.

namespace QtPrinters
{
// The bytes in quotes, CR, LF and the other control bytes escaped; bytes above 0x7E escaped too
// unless they are the UTF-8 of a text.
inline void PrintQuoted(const QByteArray &bytes, bool utf8, std::ostream *out)
{
    *out << '"';
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        if (byte == '\r')
            *out << "\\r";
        else if (byte == '\n')
            *out << "\\n";
        else if (code < 0x20 || code == 0x7f || (code > 0x7f && !utf8))
            *out << "\\x"
                 << "0123456789abcdef"[code >> 4] << "0123456789abcdef"[code & 0x0F];
        else
            *out << byte;
    }
    *out << '"';
}
} // namespace QtPrinters

inline void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    QtPrinters::PrintQuoted(bytes, false, out);
}

inline void PrintTo(const QString &text, std::ostream *out)
{
    QtPrinters::PrintQuoted(text.toUtf8(), true, out);
}

#pragma once

#include <QByteArray>
#include <QString>

// Windows code pages, converted by the system's own conversions on Windows and through ICU
// elsewhere. The register service and the tool's users speak in code pages (936 for GBK), so the
// rest of the program names character sets by them.
namespace CodePage
{
inline constexpr int Gbk = 936;
inline constexpr int Utf8 = 65001;
inline constexpr int Utf16Le = 1200;
inline constexpr int Latin1 = 28591;
inline constexpr int UsAscii = 20127;
} // namespace CodePage

// The system ANSI code page: GetACP on Windows; elsewhere, where the system has none, the
// TALLIMAR_ANSI_CODE_PAGE setting.
int AnsiCodePage();

// Whether the code page can be converted on this system.
bool IsConvertibleCodePage(int codePage);

// Text to the code page's bytes, as the platform's WideCharToMultiByte with no flags: a character
// without a mapping takes the code page's best fit, else its default character ("?"), once per
// UTF-16 code unit. The Unicode encodings (UTF-7, UTF-8, UTF-16, UTF-32) write U+FFFD for a lone
// surrogate. A code page that cannot be converted writes U+0000..U+00FF as the byte with the same
// number and every other character as "?".
QByteArray ToCodePage(const QString &text, int codePage);

// The code page's bytes to text. Bytes that the code page does not define become U+FFFD
// (for 20127, every byte above 127); a byte that cannot continue a multi-byte code is read again as
// the start of the next one. Bytes that the system's table of the code page gives a Private Use
// Area character read as that character (936: 0xFF is U+F8F5). A code page that cannot be
// converted reads every byte as the character with the same number.
QString FromCodePage(const QByteArray &bytes, int codePage);

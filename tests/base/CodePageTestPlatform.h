#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What CodePageTest expects where the platforms' conversions differ: ICU's tables and the build
// setting where the system has no code pages of its own (CodePageTestIcu.cpp), the system's own
// tables, best fit and ANSI code page on Windows (CodePageTestWindows.cpp).
namespace PlatformCodePages
{
// FromCodePage of "A" and 0xA5, a byte that ISO-8859-3 (28593) leaves unused.
QString UnusedLatin3Byte();
// ToCodePage of "A", U+00E9 and U+4E2D in US-ASCII (20127), which has none but the first.
QByteArray UsAsciiBeyondAscii();
// Code pages that convert here, and numbers that are no code page to convert.
QList<int> Convertible();
QList<int> NotConvertible();
// The ANSI code page that AnsiCodePage gives.
int AnsiCodePage();
} // namespace PlatformCodePages

#include "BuildSettings.h"
#include "CodePageTestPlatform.h"

// Where the system has no code pages of its own: ICU's tables, the ANSI code page a build setting.
namespace PlatformCodePages
{
// An undefined byte reads as U+FFFD, not as the substitute character.
QString UnusedLatin3Byte()
{
    return QStringLiteral(u"A\uFFFD");
}

// No best fit: every character outside the code page is "?".
QByteArray UsAsciiBeyondAscii()
{
    return QByteArrayLiteral("A??");
}

QList<int> Convertible()
{
    return { 936, 950, 54936, 51936, 65001, 28591, 20127, 1252, 1250, 1251, 1253, 1254, 1255, 1256, 1257, 1258, 874,
        932, 949, 437, 866, 20866, 21866, 1200, 1201, 52936, 50220, 51949 };
}

QList<int> NotConvertible()
{
    return { 0, -1, 12345, 20106, 1361 };
}

int AnsiCodePage()
{
    return BuildSettings::AnsiCodePage;
}
} // namespace PlatformCodePages

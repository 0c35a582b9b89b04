#include "CodePageTestPlatform.h"

#include <windows.h>

// The system's own code pages: its tables, its best fit, its ANSI code page.
namespace PlatformCodePages
{
// A byte that ISO-8859-3 leaves unused is a Private Use Area character in the system's table.
QString UnusedLatin3Byte()
{
    return QStringLiteral(u"A\uF7F5");
}

// The system's best fit for US-ASCII writes a letter with a diacritic as the bare letter.
QByteArray UsAsciiBeyondAscii()
{
    return QByteArrayLiteral("Ae?");
}

// UTF-16 and UTF-32 are converted by the tool itself, the others by the system.
QList<int> Convertible()
{
    return { 1200, 1201, 12000, 12001, 936, 950, 65001, 28591, 20127, 1252, 932, 949, 437, 866 };
}

// CP_ACP, CP_OEMCP, CP_MACCP and CP_THREAD_ACP stand for a code page of the system's choice.
QList<int> NotConvertible()
{
    return { 0, 1, 2, 3, -1, 12345 };
}

int AnsiCodePage()
{
    return static_cast<int>(GetACP());
}
} // namespace PlatformCodePages

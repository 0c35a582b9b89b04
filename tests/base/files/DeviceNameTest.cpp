#include "base/files/DeviceName.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace
{

struct NameCase {
    const char *name;
    QString path;
    bool device;
};

const NameCase NameCases[] = {
    { "Nul", "NUL", true },
    { "AnyCase", "cOn", true },
    { "WithExtension", R"(C:\Users\li\CON.txt)", true },
    { "TwoExtensions", "C:/out/nul.tar.gz", true },
    { "TrailingDotsAndBlanks", "D:\\aux. .", true },
    { "BlankBeforeExtension", "prn .txt", true },
    { "NumberedPorts", "COM1", true },
    { "PortZero", "lpt0.log", true },
    { "SuperscriptPort", QStringLiteral("COM¹"), true },
    { "ConsoleBuffers", "CONOUT$", true },
    { "PosixFolders", "/home/li/LPT9.csv", true },
    { "TwoDigitPort", "COM10", false },
    { "LongerName", "CONSOLE.txt", false },
    { "DeviceInTheFolderOnly", "C:\\NUL\\out.txt", false },
    { "LeadingBlank", " NUL", false },
    { "Ordinary", "C:\\Users\\李\\北京.txt", false },
    { "Empty", "", false },
};

TEST(DeviceName, ReadsTheLastSegmentAsWindowsDoes)
{
    for (const NameCase &row : NameCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsWindowsDeviceName(row.path), row.device);
    }
}

} // namespace

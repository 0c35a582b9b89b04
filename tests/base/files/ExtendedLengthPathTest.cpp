#include "base/files/ExtendedLengthPath.h"

#include "base/files/DeviceNameError.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace
{

struct PathCase {
    const char *name;
    QString path;
    QString extended;
};

const PathCase PathCases[] = {
    { "Drive", "C:\\Users\\李\\cfg.ini", "\\\\?\\C:\\Users\\李\\cfg.ini" },
    { "QtSlashes", "C:/Users/li/cfg.ini", R"(\\?\C:\Users\li\cfg.ini)" },
    { "DotsResolved", R"(C:\a\.\b\..\c\cfg.ini)", R"(\\?\C:\a\c\cfg.ini)" },
    { "DoubledSeparators", R"(C:\a\\b\)", R"(\\?\C:\a\b)" },
    { "NotAboveTheRoot", R"(C:\..\..\cfg.ini)", R"(\\?\C:\cfg.ini)" },
    { "DriveRoot", "D:\\", R"(\\?\D:\)" },
    { "Unc", R"(\\server\share\Tallimar\cfg.ini)", R"(\\?\UNC\server\share\Tallimar\cfg.ini)" },
    { "UncWithSlashes", "//server/share/x/../cfg.ini", R"(\\?\UNC\server\share\cfg.ini)" },
    { "UncNotAboveTheShare", R"(\\server\share\..\cfg.ini)", R"(\\?\UNC\server\share\cfg.ini)" },
    { "UncShareItself", R"(\\server\share)", R"(\\?\UNC\server\share)" },
    { "AlreadyExtended", R"(\\?\C:\a\..\b)", R"(\\?\C:\a\..\b)" },
    { "AlreadyExtendedUnc", R"(\\?\UNC\server\share\b)", R"(\\?\UNC\server\share\b)" },
    { "Device", R"(\\.\pipe\x)", R"(\\.\pipe\x)" },
    { "Relative", "a/b.txt", "a\\b.txt" },
    { "DriveRelative", "C:cfg.ini", "C:cfg.ini" },
    { "ServerWithoutShare", "\\\\server", "\\\\server" },
    // What the system drops from a plain path's names stays out of the form that keeps every
    // character: "result." must not become a file Explorer cannot remove.
    { "TrailingDotOfTheName", "C:\\out\\result.", R"(\\?\C:\out\result)" },
    { "TrailingDotAfterTheExtension", "C:\\out\\result.txt.", R"(\\?\C:\out\result.txt)" },
    { "TrailingDotsAndBlanksOfTheName", "C:\\out\\result . .", R"(\\?\C:\out\result)" },
    { "NameOfDotsAndBlanksOnly", "C:\\out\\. .", R"(\\?\C:\out)" },
    { "UncTrailingBlank", R"(\\server\share\result )", R"(\\?\UNC\server\share\result)" },
    { "OneTrailingDotOfAFolder", "C:\\out.\\result.txt", R"(\\?\C:\out\result.txt)" },
    { "TrailingBlankOfAFolderKept", "C:\\out \\result.txt", R"(\\?\C:\out \result.txt)" },
    { "FolderOfThreeDotsKept", R"(C:\a\...\b.txt)", R"(\\?\C:\a\...\b.txt)" },
    { "SeparatorAfterTheBlankKeepsIt", R"(C:\out\folder \)", R"(\\?\C:\out\folder )" },
    { "DottedFolderLeftByParent", R"(C:\a\b.\..\c.txt)", R"(\\?\C:\a\c.txt)" },
    { "DeviceNameOfAFolder", "C:\\NUL\\out.txt", R"(\\?\C:\NUL\out.txt)" },
    { "ExtendedDeviceNameAsWritten", R"(\\?\C:\out\NUL)", R"(\\?\C:\out\NUL)" },
};

TEST(ExtendedLengthPath, TakesTheFormTheSystemReadsAsWritten)
{
    for (const PathCase &row : PathCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ExtendedLengthPath(row.path), row.extended);
    }
}

struct DeviceCase {
    const char *name;
    QString path;
    QString fileName;
};

// "\\?\C:\out\CON.txt" would be a file that Explorer and "del" cannot open, rename or delete.
const DeviceCase DeviceCases[] = {
    { "WithExtension", "C:\\out\\CON.txt", "CON.txt" },
    { "QtSlashes", "C:/out/nul", "nul" },
    { "Unc", R"(\\server\share\LPT1.log)", "LPT1.log" },
    { "TrailingDotDropped", "C:\\out\\aux.", "aux" },
    { "LastAfterResolving", R"(C:\out\NUL\.)", "NUL" },
    { "Relative", "COM1 .txt", "COM1 .txt" },
};

TEST(ExtendedLengthPath, RefusesADeviceNameBeforeAnyFileCall)
{
    for (const DeviceCase &row : DeviceCases) {
        SCOPED_TRACE(row.name);
        try {
            ExtendedLengthPath(row.path);
            ADD_FAILURE() << "no refusal";
        } catch (const DeviceNameError &error) {
            EXPECT_EQ(error.Message(), QStringLiteral("“%1”是 Windows 的设备名,不能用作文件名").arg(row.fileName));
        }
    }
}

// The form is what lets a path beyond MAX_PATH through: its length is kept whole.
TEST(ExtendedLengthPath, LongPathKeepsEverySegment)
{
    QString path = QStringLiteral("C:");
    for (int depth = 0; depth < 40; ++depth)
        path += QStringLiteral("\\folder-%1").arg(depth, 2, 10, QChar(u'0'));
    path += QStringLiteral("\\cfg.ini");
    ASSERT_GT(path.size(), 260);
    EXPECT_EQ(ExtendedLengthPath(path), "\\\\?\\" + path);
}

} // namespace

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
    { "QtSlashes", "C:/Users/li/cfg.ini", "\\\\?\\C:\\Users\\li\\cfg.ini" },
    { "DotsResolved", "C:\\a\\.\\b\\..\\c\\cfg.ini", "\\\\?\\C:\\a\\c\\cfg.ini" },
    { "DoubledSeparators", "C:\\a\\\\b\\", "\\\\?\\C:\\a\\b" },
    { "NotAboveTheRoot", "C:\\..\\..\\cfg.ini", "\\\\?\\C:\\cfg.ini" },
    { "DriveRoot", "D:\\", "\\\\?\\D:\\" },
    { "Unc", "\\\\server\\share\\Tallimar\\cfg.ini", "\\\\?\\UNC\\server\\share\\Tallimar\\cfg.ini" },
    { "UncWithSlashes", "//server/share/x/../cfg.ini", "\\\\?\\UNC\\server\\share\\cfg.ini" },
    { "UncNotAboveTheShare", "\\\\server\\share\\..\\cfg.ini", "\\\\?\\UNC\\server\\share\\cfg.ini" },
    { "UncShareItself", "\\\\server\\share", "\\\\?\\UNC\\server\\share" },
    { "AlreadyExtended", "\\\\?\\C:\\a\\..\\b", "\\\\?\\C:\\a\\..\\b" },
    { "AlreadyExtendedUnc", "\\\\?\\UNC\\server\\share\\b", "\\\\?\\UNC\\server\\share\\b" },
    { "Device", "\\\\.\\pipe\\x", "\\\\.\\pipe\\x" },
    { "Relative", "a/b.txt", "a\\b.txt" },
    { "DriveRelative", "C:cfg.ini", "C:cfg.ini" },
    { "ServerWithoutShare", "\\\\server", "\\\\server" },
    // What the system drops from a plain path's names stays out of the form that keeps every
    // character: "result." must not become a file Explorer cannot remove.
    { "TrailingDotOfTheName", "C:\\out\\result.", "\\\\?\\C:\\out\\result" },
    { "TrailingDotAfterTheExtension", "C:\\out\\result.txt.", "\\\\?\\C:\\out\\result.txt" },
    { "TrailingDotsAndBlanksOfTheName", "C:\\out\\result . .", "\\\\?\\C:\\out\\result" },
    { "NameOfDotsAndBlanksOnly", "C:\\out\\. .", "\\\\?\\C:\\out" },
    { "UncTrailingBlank", "\\\\server\\share\\result ", "\\\\?\\UNC\\server\\share\\result" },
    { "OneTrailingDotOfAFolder", "C:\\out.\\result.txt", "\\\\?\\C:\\out\\result.txt" },
    { "TrailingBlankOfAFolderKept", "C:\\out \\result.txt", "\\\\?\\C:\\out \\result.txt" },
    { "FolderOfThreeDotsKept", "C:\\a\\...\\b.txt", "\\\\?\\C:\\a\\...\\b.txt" },
    { "SeparatorAfterTheBlankKeepsIt", "C:\\out\\folder \\", "\\\\?\\C:\\out\\folder " },
    { "DottedFolderLeftByParent", "C:\\a\\b.\\..\\c.txt", "\\\\?\\C:\\a\\c.txt" },
    { "DeviceNameOfAFolder", "C:\\NUL\\out.txt", "\\\\?\\C:\\NUL\\out.txt" },
    { "ExtendedDeviceNameAsWritten", "\\\\?\\C:\\out\\NUL", "\\\\?\\C:\\out\\NUL" },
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
    { "Unc", "\\\\server\\share\\LPT1.log", "LPT1.log" },
    { "TrailingDotDropped", "C:\\out\\aux.", "aux" },
    { "LastAfterResolving", "C:\\out\\NUL\\.", "NUL" },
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

#include "store/ExtendedLengthPath.h"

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
};

TEST(ExtendedLengthPath, TakesTheFormTheSystemReadsAsWritten)
{
    for (const PathCase &row : PathCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ExtendedLengthPath(row.path), row.extended);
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

#include "scans/ScanFiles.h"

#include "base/files/ExtendedLengthPath.h"
#include "scans/ScanJournal.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace
{

TEST(OutputFilesTest, FilesBesideTheOutput)
{
    const QString output = QStringLiteral("/home/me/北京.txt");
    EXPECT_EQ(JournalPath(output), QStringLiteral("/home/me/北京.txt.journal"));
    EXPECT_EQ(LockPath(output), QStringLiteral("/home/me/北京.txt.lock"));
    EXPECT_EQ(PartialPath(output), QStringLiteral("/home/me/北京.txt.partial"));
}

// Every Windows call on the journal, the lock and the partial output takes the extended-length form
// that created them, also past MAX_PATH (260), where a plain path fails unless the system has been
// told to allow long paths.
TEST(OutputFilesTest, WindowsCallsTakeTheExtendedLengthForm)
{
    const QString deep = QStringLiteral("C:/Users/me/") + QStringLiteral("a-folder-of-the-scan/").repeated(14);
    ASSERT_GT(deep.size(), 260);
    QString deepNative = deep;
    deepNative.replace(u'/', u'\\');
    struct Case {
        const char *name;
        QString output;
        QString systemOutput;
    };
    const Case cases[] = {
        { "drive", QStringLiteral("C:/Users/me/out.txt"), QStringLiteral("\\\\?\\C:\\Users\\me\\out.txt") },
        { "native", QStringLiteral("D:\\scans\\北京.txt"), QStringLiteral("\\\\?\\D:\\scans\\北京.txt") },
        { "past MAX_PATH", deep + QStringLiteral("out.txt"), QStringLiteral("\\\\?\\") + deepNative + "out.txt" },
        { "dot-dot", QStringLiteral("C:/Users/me/old/../out.txt"), QStringLiteral("\\\\?\\C:\\Users\\me\\out.txt") },
        { "network", QStringLiteral("//server/share/scans/out.txt"),
            QStringLiteral("\\\\?\\UNC\\server\\share\\scans\\out.txt") },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(WindowsCallPath(JournalPath(row.output)), row.systemOutput + QStringLiteral(".journal"));
        EXPECT_EQ(WindowsCallPath(LockPath(row.output)), row.systemOutput + QStringLiteral(".lock"));
        EXPECT_EQ(WindowsCallPath(PartialPath(row.output)), row.systemOutput + QStringLiteral(".partial"));
    }
}

} // namespace

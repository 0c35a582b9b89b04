#include "scans/ScanFiles.h"

#include "base/files/ExtendedLengthPath.h"
#include "scans/ScanJournal.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace
{

// The names users and their scripts find beside an output (the README and --help name them): in
// the output's own folder, whatever the output's name, and never the name of another of them.
TEST(ScanFilesTest, FilesBesideTheOutput)
{
    for (const QString &output :
        { QStringLiteral("/home/me/北京.txt"), QStringLiteral("out"), QStringLiteral("../scans/2013.part.txt") }) {
        SCOPED_TRACE(output.toStdString());
        const QStringList beside { JournalPath(output), LockPath(output), PartialPath(output) };
        EXPECT_EQ(beside, (QStringList { output + ".journal", output + ".lock", output + ".partial" }));
        for (const QString &path : beside)
            EXPECT_EQ(QFileInfo(path).dir(), QFileInfo(output).dir());
    }
}

// Every Windows call on the journal, the lock and the partial output takes the extended-length form
// that created them, also past MAX_PATH (260), where a plain path fails unless the system has been
// told to allow long paths.
TEST(ScanFilesTest, WindowsCallsTakeTheExtendedLengthForm)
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

#include "scans/OutputLock.h"

#include "base/files/FileReplacement.h"
#include "scans/ScanFiles.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// One run at a time holds an output; the lock file goes with the lock. A lock file left behind by a
// run that the system ended (POSIX systems keep it) is taken over.
TEST(OutputLockTest, OneRunAtATime)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString output = dir.filePath(QStringLiteral("out.txt"));
    for (const bool leftBehind : { false, true }) {
        SCOPED_TRACE(leftBehind);
        if (leftBehind) {
            QFile file(LockPath(output));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        {
            const OutputLock first(output);
            EXPECT_TRUE(QFile::exists(LockPath(output)));
            try {
                const OutputLock second(output);
                ADD_FAILURE() << "a second lock was taken";
            } catch (const OutputLockHeldError &error) {
                EXPECT_EQ(error.Message(),
                    QStringLiteral("Another run is writing %1 (it holds %2). Wait until it ends, or choose another "
                                   "output file.")
                        .arg(QDir::toNativeSeparators(output), QDir::toNativeSeparators(LockPath(output))));
            }
        }
        EXPECT_FALSE(QFile::exists(LockPath(output)));
        EXPECT_NO_THROW(OutputLock again(output));
    }
}

TEST(OutputLockTest, LockInAMissingFolderIsAFileFailure)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_THROW(OutputLock(dir.filePath(QStringLiteral("missing/out.txt"))), FileCreateError);
}

} // namespace

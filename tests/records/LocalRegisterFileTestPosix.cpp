// LocalRegisterFileTest's part that only POSIX systems have: a named pipe at the register's path.

#include "LocalRegisterTestData.h"
#include "records/LocalRegister.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{

// Reading a pipe for its header would wait for a writer that never comes.
TEST(LocalRegisterFilePosix, NamedPipeIsRefusedWithoutReadingIt)
{
    LocalRegisterTestData::LocalRegisterFolder folder;
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.Path()).constData(), 0600), 0);
    for (const LocalRegisterAccess access : { LocalRegisterAccess::Search, LocalRegisterAccess::Record }) {
        try {
            LocalRegister localRegister(folder.Path(), access);
            FAIL() << "opened";
        } catch (const TallimarError &error) {
            EXPECT_EQ(error.Message(),
                QStringLiteral("%1 is not a local register: it is no regular file. It was left as it is.")
                    .arg(folder.Path()));
        }
    }
    EXPECT_EQ(folder.Entries(), QStringList { "register.sqlite3" });
}

} // namespace

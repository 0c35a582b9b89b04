#include "base/files/FileStorage.h"

#include "LocalRegisterTestData.h"
#include "base/files/WriteBarriers.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace
{

using LocalRegisterTestData::LocalRegisterFolder;

TEST(FileStorage, NewFileTakesAFreeName)
{
    LocalRegisterFolder folder;
    ASSERT_TRUE(TestFiles::Write(folder.Path(QStringLiteral("register.sqlite3.new-1")), "new register"));
    EXPECT_TRUE(PlaceNewFile(folder.Path(QStringLiteral("register.sqlite3.new-1")), folder.Path()));
    EXPECT_EQ(folder.Entries(), QStringList { "register.sqlite3" });
    EXPECT_EQ(TestFiles::Contents(folder.Path()), QByteArray("new register"));
}

// The user's file that appeared under the name meanwhile is never replaced.
TEST(FileStorage, NewFileNeverReplacesOne)
{
    LocalRegisterFolder folder;
    ASSERT_TRUE(TestFiles::Write(folder.Path(), "the user's own file"));
    ASSERT_TRUE(TestFiles::Write(folder.Path(QStringLiteral("register.sqlite3.new-1")), "new register"));
    EXPECT_FALSE(PlaceNewFile(folder.Path(QStringLiteral("register.sqlite3.new-1")), folder.Path()));
    EXPECT_EQ(TestFiles::Contents(folder.Path()), QByteArray("the user's own file"));
    EXPECT_EQ(TestFiles::Contents(folder.Path(QStringLiteral("register.sqlite3.new-1"))), QByteArray("new register"));
}

TEST(FileStorage, TemporaryFolderIsLocalAndWritable)
{
    LocalRegisterFolder folder;
    const FileStorage storage = StorageOf(folder.Path());
    EXPECT_FALSE(storage.network);
    EXPECT_FALSE(storage.readOnly);
    // A register still to be made, with its folders: the system is asked about the nearest one there is.
    EXPECT_FALSE(StorageOf(folder.Path(QStringLiteral("data/tallimar/register.sqlite3"))).readOnly);
}

TEST(FileStorage, UnwritableFolderIsReadOnly)
{
    LocalRegisterFolder folder;
    ASSERT_TRUE(TestFiles::Write(folder.Path(), "register"));
    const WriteBarriers::UnwritableFolder barrier(folder.Path(QStringLiteral(".")));
    if (!barrier.Holds())
        GTEST_SKIP() << barrier.Why().toStdString();
    EXPECT_TRUE(StorageOf(folder.Path()).readOnly);
    EXPECT_TRUE(StorageOf(folder.Path(QStringLiteral("not-yet.sqlite3"))).readOnly);
    EXPECT_TRUE(StorageOf(folder.Path(QStringLiteral("data/tallimar/register.sqlite3"))).readOnly);
}

} // namespace

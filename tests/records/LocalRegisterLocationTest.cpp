#include "records/LocalRegisterLocation.h"

#include "LocalRegisterLocationTestPlatform.h"
#include "LocalRegisterTestData.h"
#include "records/LocalRegister.h"

#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace
{

using LocalRegisterTestData::LocalRegisterFolder;

// Every name under the user's own folder of the program's data, with its size and time: what a
// test that touched the user's own local register would change.
QStringList FolderContents(const QString &folder)
{
    QStringList entries { QFileInfo::exists(folder) ? QStringLiteral("exists") : QStringLiteral("missing") };
    QDirIterator files(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        entries << QStringLiteral("%1 %2 %3")
                       .arg(file.filePath())
                       .arg(file.size())
                       .arg(file.lastModified().toMSecsSinceEpoch());
    }
    entries.sort();
    return entries;
}

QString InNativeNotation(const QString &path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

// The environment of the test process, with the user's data folder in the test's folder.
QProcessEnvironment WithDataFolder(const QString &folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(DataFolderVariable), folder);
    return environment;
}

TEST(LocalRegisterLocation, DataFolderHoldsTheRegister)
{
    LocalRegisterFolder folder;
    EXPECT_EQ(DefaultLocalRegisterPath(WithDataFolder(folder.Path(QStringLiteral("data")))),
        InNativeNotation(folder.Path(QStringLiteral("data/tallimar/register.sqlite3"))));
}

// A register made at the default place of a test's environment lands in the test's folder; the
// user's own data folder and $HOME are left as they were.
TEST(LocalRegisterLocation, UsersDataIsLeftAsItWas)
{
    const QString usersFolder = QFileInfo(DefaultLocalRegisterPath()).absolutePath();
    const QString usersHomeData = QDir::homePath() + QStringLiteral("/.local/share/tallimar");
    const QStringList before = FolderContents(usersFolder) + FolderContents(usersHomeData);
    {
        LocalRegisterFolder folder;
        LocalRegister(DefaultLocalRegisterPath(WithDataFolder(folder.Path(QStringLiteral("data")))), LocalRegisterAccess::Record)
            .Record(NumberLookupPage { LocalRegisterTestData::ServiceBase, LocalRegisterTestData::At("2024-05-01T00:00:00Z"),
                QStringLiteral("2013SR0000001"), QStringLiteral("北京"), {} });
        EXPECT_TRUE(QFileInfo::exists(folder.Path(QStringLiteral("data/tallimar/register.sqlite3"))));
    }
    EXPECT_EQ(FolderContents(usersFolder) + FolderContents(usersHomeData), before);
}

} // namespace

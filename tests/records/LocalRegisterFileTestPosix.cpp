// LocalRegisterFileTest's part that only POSIX systems have: a named pipe at the register's path.

#include "LocalRegisterTestData.h"
#include "base/files/WriteBarriers.h"
#include "records/LocalRegister.h"
#include "records/RegistrationImport.h"
#include "records/RegistrationLines.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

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

// A link in a folder that takes files, to a register in one that does not: the register is judged
// by its own folder, where SQLite would make its -wal, and searched as a read-only one.
TEST(LocalRegisterFilePosix, LinkIsJudgedByTheFileItLeadsTo)
{
    LocalRegisterTestData::LocalRegisterFolder folder;
    const QString media = folder.Path(QStringLiteral("media"));
    const QString path = media + QStringLiteral("/register.sqlite3");
    {
        LocalRegister localRegister(path, LocalRegisterAccess::Record);
        localRegister.Record(
            NumberLookupPage { LocalRegisterTestData::ServiceBase, LocalRegisterTestData::At("2024-05-01T08:00:00Z"),
                QStringLiteral("2013SR0000001"), QStringLiteral("北京星河数据科技有限公司（中国）"), {} });
    }
    const QString link = folder.Path(QStringLiteral("link.sqlite3"));
    ASSERT_TRUE(QFile::link(QStringLiteral("media/register.sqlite3"), link));
    const WriteBarriers::UnwritableFolder barrier(media);
    if (!barrier.Holds())
        GTEST_SKIP() << barrier.Why().toStdString();
    EXPECT_TRUE(StorageOf(FileBehindLinks(link)).readOnly);
    EXPECT_EQ(LocalRegister(link, LocalRegisterAccess::Search)
                  .Search({ .text = QStringLiteral("星河") }, [](const Registration &) {}),
        1);
    try {
        LocalRegister give_me_a_name(link, LocalRegisterAccess::Record);
        FAIL() << "opened for recording";
    } catch (const TallimarError &error) {
        EXPECT_TRUE(error.Message().contains(QLatin1String("cannot be written"))) << error.Message().toStdString();
    }
}

// register import reads a pipe as the stream it is (cat FILE | tallimar-cli register import
// /dev/stdin), though it cannot go back to its start.
TEST(LocalRegisterFilePosix, ImportReadsAPipe)
{
    LocalRegisterTestData::LocalRegisterFolder folder;
    const QString pipe = folder.Path(QStringLiteral("lines"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QByteArray lines;
    for (int running = 1; running <= 2000; ++running) {
        Registration registration;
        registration.number = QStringLiteral("2020SR%1").arg(running, 7, 10, QChar(u'0'));
        registration.firstSeen = LocalRegisterTestData::At("2024-05-01T08:00:00Z");
        registration.lastSeen = registration.firstSeen;
        lines += RegistrationJsonLine(registration);
    }
    std::thread writer([&] {
        QFile end(pipe);
        if (end.open(QIODevice::WriteOnly))
            end.write(lines);
    });
    qint64 imported = -1;
    QString failure;
    try {
        imported = ImportRegistrations(folder.Path(), pipe);
    } catch (const TallimarError &error) {
        failure = error.Message();
    }
    writer.join();
    EXPECT_EQ(failure, QString());
    EXPECT_EQ(imported, 2000);
    EXPECT_EQ(LocalRegister(folder.Path(), LocalRegisterAccess::Search).Summary().registrations, 2000);
}

} // namespace

#include "records/LocalRegisterFile.h"

#include "LocalRegisterTestData.h"
#include "base/files/WriteBarriers.h"
#include "records/LocalRegister.h"
#include "records/LocalRegisterHeader.h"
#include "records/LocalRegisterSchema.h"
#include "records/Sqlite.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace
{

using namespace LocalRegisterTestData;

const FileStorage LocalDisk {};

QString MessageOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const TallimarError &error) {
        return error.Message();
    }
    return QStringLiteral("<no error>");
}

void RecordSomePages(const QString &path, const FileStorage &storage = LocalDisk)
{
    LocalRegister localRegister(path, LocalRegisterAccess::Record, storage);
    for (int running = 1; running <= 30; ++running) {
        const QString number = QStringLiteral("2013SR0%1").arg(running, 6, 10, QChar(u'0'));
        localRegister.Record(NumberLookupPage { ServiceBase, At("2024-05-01T08:00:00Z"), number,
            QStringLiteral("北京星河数据科技有限公司（中国）"),
            { Listed(number, QStringLiteral("星河仓储管理系统"), std::nullopt,
                QStringLiteral("北京星河数据科技有限公司（中国）")) } });
    }
}

// The journal mode as the header says it: 1 for the rollback journal, 2 for the write-ahead log.
int HeaderJournalMode(const QString &path)
{
    return TestFiles::Contents(path).at(18);
}

qint64 Registrations(const QString &path, const FileStorage &storage = LocalDisk)
{
    return LocalRegister(path, LocalRegisterAccess::Search, storage).Summary().registrations;
}

class LocalRegisterFileTest : public ::testing::Test
{
protected:
    LocalRegisterFolder m_folder;
};

TEST_F(LocalRegisterFileTest, RecordingCreatesTheRegisterAndItsFolders)
{
    const QString path = m_folder.Path(QStringLiteral("data/tallimar/register.sqlite3"));
    {
        const std::unique_ptr<SqliteDatabase> database
            = OpenLocalRegisterFile(path, LocalRegisterAccess::Record, LocalDisk);
        EXPECT_EQ(database->IntegerOf("PRAGMA user_version"), LocalRegisterVersion);
        EXPECT_EQ(database->TextOf("PRAGMA journal_mode"), QStringLiteral("wal"));
    }
    const QByteArray bytes = TestFiles::Contents(path);
    EXPECT_EQ(ReadLocalRegisterHeader(bytes.first(100), bytes.size(), false).verdict, HeaderVerdict::Register);
    // No file made on the way is left: the new register's own name is gone once it is in place.
    EXPECT_EQ(QDir(m_folder.Path(QStringLiteral("data/tallimar"))).entryList(QDir::Files | QDir::Hidden),
        QStringList { "register.sqlite3" });
}

// A new register is made under a name of its own: until it is placed nothing has the register's
// name, and where another program took the name meanwhile, that file stays as it is and the new
// one goes.
TEST_F(LocalRegisterFileTest, NewRegisterTakesItsNameOnlyWhereItIsFree)
{
    const QString path = m_folder.Path();
    for (const bool taken : { false, true }) {
        SCOPED_TRACE(taken ? "taken" : "free");
        NewLocalRegisterFile file(path);
        std::unique_ptr<SqliteDatabase> connection = file.Connection();
        connection->Execute("INSERT INTO register_writes (id, last_written) VALUES (1, 7)");
        EXPECT_EQ(m_folder.Entries().size(), taken ? 2 : 1);
        EXPECT_EQ(QFileInfo::exists(path), taken);
        const QByteArray before = TestFiles::Contents(path);
        EXPECT_EQ(file.Place(std::move(connection)), !taken);
        EXPECT_EQ(m_folder.Entries(), QStringList { "register.sqlite3" });
        if (taken) {
            EXPECT_EQ(TestFiles::Contents(path), before);
            continue;
        }
        EXPECT_EQ(HeaderJournalMode(path), 1);
        SqliteDatabase placed(path, SQLITE_OPEN_READONLY);
        EXPECT_EQ(placed.IntegerOf("SELECT last_written FROM register_writes"), 7);
        EXPECT_EQ(placed.TextOf("PRAGMA integrity_check"), QStringLiteral("ok"));
    }
}

TEST_F(LocalRegisterFileTest, SearchingCreatesNothing)
{
    EXPECT_EQ(MessageOf([&] { OpenLocalRegisterFile(m_folder.Path(), LocalRegisterAccess::Search, LocalDisk); }),
        QStringLiteral("There is no local register at %1.").arg(QDir::toNativeSeparators(m_folder.Path())));
    EXPECT_EQ(m_folder.Entries(), QStringList());
}

// The files a register must not be taken for, each made at the register's path.
struct BadFile {
    const char *name;
    std::function<void(const QString &path)> make;
    const char *messagePart;
};

void PrintTo(const BadFile &row, std::ostream *out)
{
    *out << row.name;
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    ASSERT_TRUE(TestFiles::Write(path, bytes));
}

// Another program's database in WAL mode: SQLite opening it would leave -wal and -shm beside it.
void MakeOtherProgramsDatabase(const QString &path)
{
    SqliteDatabase database(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    database.Execute("PRAGMA journal_mode = WAL; CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('北京')");
}

void MakeNewerRegister(const QString &path)
{
    RecordSomePages(path);
    SqliteDatabase(path, SQLITE_OPEN_READWRITE).Execute("PRAGMA user_version = 4");
}

void MakeTruncatedRegister(const QString &path)
{
    RecordSomePages(path);
    QFile(path).resize(qint64(2) * 4096);
}

const BadFile BadFiles[] = {
    { "EmptyFile", [](const QString &path) { WriteBytes(path, {}); }, "is not a local register: the file is empty." },
    { "TextFile", [](const QString &path) { WriteBytes(path, QByteArray("2013SR0000001 北京\r\n").repeated(40)); },
        "is not a local register: it is no SQLite database." },
    { "OtherProgramsDatabase", MakeOtherProgramsDatabase,
        "is not a local register: it is an SQLite database of another program." },
    { "NewerRegister", MakeNewerRegister, "is of version 4, newer than this program reads (up to 3)." },
    { "TruncatedRegister", MakeTruncatedRegister, "is damaged (its header does not match the file)." },
};

class BadFileTest : public ::testing::TestWithParam<std::tuple<BadFile, LocalRegisterAccess>>
{
protected:
    LocalRegisterFolder m_folder;
};

TEST_P(BadFileTest, RefusedWithItsBytesAndFolderUnchanged)
{
    const auto &[badFile, accessOfTheRun] = GetParam();
    // Named again for the lambda below: clang before 16 lets no lambda capture a structured binding.
    const LocalRegisterAccess access = accessOfTheRun;
    const QString path = m_folder.Path();
    badFile.make(path);
    const QByteArray bytes = TestFiles::Contents(path);
    const QStringList entries = m_folder.Entries();
    ASSERT_EQ(entries, QStringList { "register.sqlite3" });

    const QString message = MessageOf([&] { LocalRegister(path, access); });
    EXPECT_TRUE(message.startsWith(QDir::toNativeSeparators(path)) || message.contains(QDir::toNativeSeparators(path)))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QLatin1String(badFile.messagePart))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(QLatin1String("It was left as it is."))) << message.toStdString();
    EXPECT_EQ(TestFiles::Contents(path), bytes);
    EXPECT_EQ(m_folder.Entries(), entries);
}

INSTANTIATE_TEST_SUITE_P(Files, BadFileTest,
    ::testing::Combine(
        ::testing::ValuesIn(BadFiles), ::testing::Values(LocalRegisterAccess::Search, LocalRegisterAccess::Record)),
    [](const ::testing::TestParamInfo<BadFileTest::ParamType> &info) {
        return std::string(std::get<0>(info.param).name)
            + (std::get<1>(info.param) == LocalRegisterAccess::Search ? "Searched" : "Recorded");
    });

TEST_F(LocalRegisterFileTest, FolderIsRefused)
{
    ASSERT_TRUE(QDir().mkpath(m_folder.Path()));
    for (const LocalRegisterAccess access : { LocalRegisterAccess::Search, LocalRegisterAccess::Record })
        EXPECT_EQ(MessageOf([&] { LocalRegister(m_folder.Path(), access); }),
            QStringLiteral("%1 is a folder, not a local register.").arg(QDir::toNativeSeparators(m_folder.Path())));
    EXPECT_EQ(m_folder.Entries(), QStringList { "register.sqlite3" });
    EXPECT_TRUE(QDir(m_folder.Path()).isEmpty());
}

// Damage the cheap checks at opening cannot see is reported with the same message when a search
// or a page meets it.
TEST_F(LocalRegisterFileTest, DamageFoundLaterGetsTheSameMessage)
{
    const QString path = m_folder.Path();
    RecordSomePages(path);
    const qint64 page = SqliteDatabase(path, SQLITE_OPEN_READONLY)
                            .IntegerOf("SELECT rootpage FROM sqlite_schema WHERE name = 'registrations'");
    ASSERT_GT(page, 1);
    QByteArray bytes = TestFiles::Contents(path);
    bytes.replace((page - 1) * 4096, 4096, QByteArray(4096, '\xA5'));
    WriteBytes(path, bytes);

    LocalRegister localRegister(path, LocalRegisterAccess::Record);
    const QString message = MessageOf([&] { localRegister.Search({}, [](const Registration &) {}); });
    EXPECT_TRUE(
        message.startsWith(QStringLiteral("The local register %1 is damaged (").arg(QDir::toNativeSeparators(path))))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QLatin1String("It was left as it is."))) << message.toStdString();
}

// On a network file system the register keeps the rollback journal: no -wal or -shm file is made
// beside it, also for a register that was in WAL mode on a local disk before.
TEST_F(LocalRegisterFileTest, NetworkFileSystemGetsTheRollbackJournal)
{
    const QString path = m_folder.Path();
    RecordSomePages(path);
    ASSERT_EQ(HeaderJournalMode(path), 2);
    const FileStorage share { .network = true };
    {
        LocalRegister localRegister(path, LocalRegisterAccess::Record, share);
        localRegister.Record(HolderLookupPage { ServiceBase, At("2024-05-02T08:00:00Z"), QStringLiteral("星河"), 1,
            { Listed(QStringLiteral("2013SR0000100"), QStringLiteral("星河物流平台"), std::nullopt,
                QStringLiteral("北京星河数据科技有限公司（中国）")) } });
        EXPECT_EQ(m_folder.Entries(), QStringList { "register.sqlite3" });
        EXPECT_EQ(localRegister.Summary().registrations, 31);
    }
    EXPECT_EQ(HeaderJournalMode(path), 1);
    EXPECT_EQ(Registrations(path, share), 31);
    EXPECT_EQ(m_folder.Entries(), QStringList { "register.sqlite3" });
}

TEST_F(LocalRegisterFileTest, LocalDiskGetsTheWriteAheadLog)
{
    const QString path = m_folder.Path();
    RecordSomePages(path, FileStorage { .network = true });
    ASSERT_EQ(HeaderJournalMode(path), 1);
    {
        LocalRegister localRegister(path, LocalRegisterAccess::Record, LocalDisk);
        EXPECT_EQ(HeaderJournalMode(path), 2);
    }
    EXPECT_EQ(m_folder.Entries(), QStringList { "register.sqlite3" });
}

// A register that cannot be written is searched without a byte of it written; recording is
// refused. Where its folder takes files, SQLite makes the -wal and -shm a reader needs to see a
// writer's work (ReadOnlyFolderIsFoundBySystem: where it takes none, none are made).
TEST_F(LocalRegisterFileTest, ReadOnlyRegisterCanBeSearched)
{
    const QString path = m_folder.Path();
    RecordSomePages(path);
    const QByteArray bytes = TestFiles::Contents(path);
    const FileStorage readOnly { .readOnly = true };
    EXPECT_EQ(MessageOf([&] { LocalRegister(path, LocalRegisterAccess::Record, readOnly); }),
        QStringLiteral("The local register %1 cannot be written (the file, its folder or its medium is read-only); it "
                       "can only be searched.")
            .arg(QDir::toNativeSeparators(path)));
    {
        LocalRegister localRegister(path, LocalRegisterAccess::Search, readOnly);
        EXPECT_EQ(localRegister.Search({ .holder = QStringLiteral("星河数据") }, [](const Registration &) {}), 30);
    }
    EXPECT_EQ(TestFiles::Contents(path), bytes);
}

TEST_F(LocalRegisterFileTest, ReadOnlyFolderIsFoundBySystem)
{
    const QString folder = m_folder.Path(QStringLiteral("media"));
    const QString path = folder + QStringLiteral("/register.sqlite3");
    RecordSomePages(path);
    const WriteBarriers::UnwritableFolder barrier(folder);
    if (!barrier.Holds())
        GTEST_SKIP() << barrier.Why().toStdString();
    EXPECT_TRUE(StorageOf(path).readOnly);
    EXPECT_EQ(LocalRegister(path, LocalRegisterAccess::Search).Summary().registrations, 30);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList { "register.sqlite3" });
    EXPECT_TRUE(
        MessageOf([&] { LocalRegister(path, LocalRegisterAccess::Record); }).contains(QLatin1String("read-only")));
}

// A -wal, -shm or -journal left by an earlier file of the register's name would be taken for the
// new register's own: the register is not created, and they are left as they are.
TEST_F(LocalRegisterFileTest, StaleSideFilesStopANewRegister)
{
    for (const char *suffix : { "-wal", "-shm", "-journal" }) {
        SCOPED_TRACE(suffix);
        LocalRegisterFolder folder;
        const QString path = folder.Path();
        // The earlier register's pages, its -wal and -shm kept as a killed writer leaves them.
        {
            RecordSomePages(folder.Path(QStringLiteral("earlier.sqlite3")));
            SqliteDatabase earlier(folder.Path(QStringLiteral("earlier.sqlite3")), SQLITE_OPEN_READWRITE);
            earlier.Execute("PRAGMA journal_mode = DELETE; BEGIN IMMEDIATE; DELETE FROM registrations");
            WriteBytes(path + QLatin1String(suffix),
                TestFiles::Contents(folder.Path(QStringLiteral("earlier.sqlite3")) + QStringLiteral("-journal")));
            earlier.Execute("ROLLBACK");
        }
        const QByteArray stale = TestFiles::Contents(path + QLatin1String(suffix));
        ASSERT_FALSE(stale.isEmpty());
        const QString message = MessageOf([&] { LocalRegister(path, LocalRegisterAccess::Record, LocalDisk); });
        EXPECT_EQ(message,
            QStringLiteral("The local register %1 was not created: %2 is left beside it from an earlier file of that "
                           "name, whose pages SQLite would take into the new one. Move it away, or delete it if that "
                           "earlier register is gone.")
                .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(path + QLatin1String(suffix))));
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_EQ(TestFiles::Contents(path + QLatin1String(suffix)), stale);
    }
}

// A writer that has not checkpointed (a scan killed, or one still at work) keeps its pages in the
// -wal: a reader that cannot write the register reads them too.
TEST_F(LocalRegisterFileTest, ReadOnlyReaderSeesTheWriteAheadLog)
{
    const QString path = m_folder.Path();
    RecordSomePages(path);
    LocalRegister writer(path, LocalRegisterAccess::Record, LocalDisk);
    writer.Record(HolderLookupPage { ServiceBase, At("2024-05-02T08:00:00Z"), QStringLiteral("星河"), 1,
        { Listed(QStringLiteral("2013SR0000100"), QStringLiteral("星河物流平台"), std::nullopt,
            QStringLiteral("北京星河数据科技有限公司（中国）")) } });
    ASSERT_GT(QFileInfo(path + QStringLiteral("-wal")).size(), 0);
    EXPECT_EQ(Registrations(path, FileStorage { .readOnly = true }), 31);
}

// A read-only reader's search keeps the view it began with while a writer adds registrations among
// the ones it reads and checkpoints them into the file: it is neither told of damage nor given
// rows short.
TEST_F(LocalRegisterFileTest, ReadOnlySearchIsNotDisturbedByAWriter)
{
    const QString path = m_folder.Path();
    const auto record = [](LocalRegister &localRegister, int from, int step) {
        for (int running = from; running < 2000; running += step) {
            const QString number = QStringLiteral("2013SR0%1").arg(running, 6, 10, QChar(u'0'));
            localRegister.Record(HolderLookupPage { ServiceBase, At("2024-05-02T08:00:00Z"), QStringLiteral("星河"), 1,
                { Listed(number, QString(200, u'星'), std::nullopt, QStringLiteral("北京（中国）")) } });
        }
    };
    {
        LocalRegister first(path, LocalRegisterAccess::Record, LocalDisk);
        record(first, 0, 2);
    }
    LocalRegister writer(path, LocalRegisterAccess::Record, LocalDisk);
    LocalRegister reader(path, LocalRegisterAccess::Search, FileStorage { .readOnly = true });
    SqliteDatabase checkpointer(path, SQLITE_OPEN_READWRITE);
    qint64 seen = 0;
    const QString message = MessageOf([&] {
        reader.Search({}, [&](const Registration &) {
            if (++seen != 2)
                return;
            record(writer, 1, 2);
            checkpointer.Execute("PRAGMA wal_checkpoint(PASSIVE)");
        });
    });
    EXPECT_EQ(message, QStringLiteral("<no error>"));
    EXPECT_EQ(seen, 1000);
    EXPECT_EQ(Registrations(path, FileStorage { .readOnly = true }), 2000);
}

} // namespace

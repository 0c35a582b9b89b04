#include "records/LocalRegister.h"

#include "LocalRegisterTestData.h"
#include "base/files/WriteBarriers.h"
#include "records/LocalRegisterSchema.h"
#include "records/RegistrationLines.h"
#include "records/Sqlite.h"
#include "support/TestFiles.h"

#include <QDir>
#include <condition_variable>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <mutex>
#include <sqlite3.h>
#include <thread>

namespace
{

using namespace LocalRegisterTestData;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

const QString Northwind = QStringLiteral("Northwind Software Co., Ltd.（美国）");
const QString Xinghe = QStringLiteral("北京星河数据科技有限公司（中国）");

class LocalRegisterTest : public ::testing::Test
{
protected:
    LocalRegister &Register()
    {
        if (!m_register)
            m_register = std::make_unique<LocalRegister>(m_folder.Path(), LocalRegisterAccess::Record);
        return *m_register;
    }

    std::vector<Registration> All(const SearchCriteria &criteria = {})
    {
        std::vector<Registration> found;
        Register().Search(criteria, [&](const Registration &registration) { found.push_back(registration); });
        return found;
    }

    Registration Only(const QString &number)
    {
        const std::vector<Registration> found = All({ .numberPrefix = number });
        EXPECT_EQ(found.size(), 1U);
        return found.empty() ? Registration {} : found.front();
    }

    void RecordNumber(const QString &number, const std::optional<QString> &cell, const char *when,
        std::vector<PageRegistration> registrations = {}, const QString &serviceBase = ServiceBase)
    {
        Register().Record(NumberLookupPage { serviceBase, At(when), number, cell, std::move(registrations) });
    }

    QString WriteLines(const QString &name, const QByteArray &lines)
    {
        const QString path = m_folder.Path(name);
        EXPECT_TRUE(TestFiles::Write(path, lines));
        return path;
    }

    LocalRegisterFolder m_folder;
    std::unique_ptr<LocalRegister> m_register;
};

TEST_F(LocalRegisterTest, PagesAreRecordedAsLookupsAndRegistrations)
{
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    RecordNumber(QStringLiteral("2013SR0000001"), Xinghe, "2024-05-01T08:00:00Z",
        { Listed(QStringLiteral(" 2013SR0000001 "), QStringLiteral("星河仓储管理系统"), QString(), Xinghe) });
    Register().Record(HolderLookupPage { ServiceBase, At("2024-05-01T09:00:00Z"), QStringLiteral("Northwind"), 2,
        { Listed(QStringLiteral("2013SR0000007"), QStringLiteral("Northwind 物流平台"), std::nullopt, Northwind),
            Listed(QStringLiteral("  "), QStringLiteral("no number"), std::nullopt, Northwind) } });

    const LocalRegisterSummary summary = Register().Summary();
    EXPECT_EQ(summary.registrations, 2);
    EXPECT_EQ(summary.lookups, 2);
    ASSERT_TRUE(summary.lastWritten);
    EXPECT_GE(*summary.lastWritten, before);

    const Registration first = Only(QStringLiteral("2013SR0000001"));
    EXPECT_EQ(first.number, QStringLiteral("2013SR0000001"));
    EXPECT_EQ(first.cell, Xinghe);
    EXPECT_EQ(first.details,
        (RegistrationDetails { QStringLiteral("30200-0000"), QStringLiteral("星河仓储管理系统"), QString(),
            QStringLiteral("V1.0"), Xinghe, QStringLiteral("2012-11-05"), QStringLiteral("2013-05-27") }));
    EXPECT_EQ(first.firstSeen, At("2024-05-01T08:00:00Z"));
    const Registration seventh = Only(QStringLiteral("2013SR0000007"));
    EXPECT_EQ(seventh.cell, std::nullopt);
    EXPECT_EQ(DetailOf(seventh.details, Detail::ShortName), std::nullopt);
}

// A number page that carries no registration of its own number still gives the listed cell a
// registration; one that listed nothing is a lookup alone.
TEST_F(LocalRegisterTest, NumberPageWithoutDetailsKeepsItsCell)
{
    RecordNumber(
        QStringLiteral("2013SR0000002"), QStringLiteral("北京华宇网络科技有限公司（中国）"), "2024-05-01T08:00:00Z");
    RecordNumber(QStringLiteral("2013SR0000003"), std::nullopt, "2024-05-01T08:00:01Z");
    const std::vector<Registration> all = All();
    ASSERT_EQ(all.size(), 1U);
    EXPECT_EQ(all[0].number, QStringLiteral("2013SR0000002"));
    EXPECT_EQ(all[0].cell, QStringLiteral("北京华宇网络科技有限公司（中国）"));
    EXPECT_EQ(all[0].details, RegistrationDetails {});
    EXPECT_EQ(Register().Summary().lookups, 2);
}

// What a later page does not carry stays as recorded; what it carries, an empty text too, is the
// newer word.
TEST_F(LocalRegisterTest, MissingDetailNeverOverwritesARecordedOne)
{
    const QString number = QStringLiteral("2013SR0000001");
    RecordNumber(number, Xinghe, "2024-05-01T08:00:00Z",
        { Listed(number, QStringLiteral("星河仓储管理系统"), QStringLiteral("仓储"), Xinghe) });
    PageRegistration later { number, {} };
    DetailOf(later.details, Detail::Version) = QStringLiteral("V2.0");
    DetailOf(later.details, Detail::ShortName) = QString();
    Register().Record(
        HolderLookupPage { ServiceBase, At("2024-06-01T08:00:00Z"), QStringLiteral("星河"), 1, { later } });
    RecordNumber(number, std::nullopt, "2024-06-02T08:00:00Z");

    const Registration registration = Only(number);
    EXPECT_EQ(registration.cell, Xinghe);
    EXPECT_EQ(DetailOf(registration.details, Detail::FullName), QStringLiteral("星河仓储管理系统"));
    EXPECT_EQ(DetailOf(registration.details, Detail::ShortName), QString());
    EXPECT_EQ(DetailOf(registration.details, Detail::Version), QStringLiteral("V2.0"));
    EXPECT_EQ(registration.firstSeen, At("2024-05-01T08:00:00Z"));
    EXPECT_EQ(registration.lastSeen, At("2024-06-01T08:00:00Z"));
}

// The text index follows a changed holder: its old words find the registration no more, and the
// index stays whole.
TEST_F(LocalRegisterTest, ChangedTextsAreFoundByTheirNewWords)
{
    const QString number = QStringLiteral("2013SR0000001");
    RecordNumber(number, Xinghe, "2024-05-01T08:00:00Z",
        { Listed(number, QStringLiteral("星河仓储管理系统"), std::nullopt, Xinghe) });
    RecordNumber(number, QStringLiteral("上海云图软件有限公司（中国）"), "2024-05-02T08:00:00Z",
        { Listed(number, QStringLiteral("云图仓储管理系统"), std::nullopt,
            QStringLiteral("上海云图软件有限公司（中国）")) });
    for (const char *oldWords : { "星河数据", "星河仓储" })
        EXPECT_TRUE(All({ .text = QString::fromUtf8(oldWords) }).empty()) << oldWords;
    EXPECT_EQ(All({ .holder = QStringLiteral("云图软件") }).size(), 1U);
    EXPECT_EQ(All({ .software = QStringLiteral("云图仓储") }).size(), 1U);
    m_register.reset();
    SqliteDatabase database(m_folder.Path(), SQLITE_OPEN_READWRITE);
    database.Execute("INSERT INTO registration_texts (registration_texts, rank) VALUES ('integrity-check', 0)");
    EXPECT_EQ(database.TextOf("PRAGMA integrity_check"), QStringLiteral("ok"));
}

TEST_F(LocalRegisterTest, KnownNumberComesFromTheSameServiceBaseAndAge)
{
    const QString number = QStringLiteral("2013SR0000001");
    RecordNumber(number, QStringLiteral("old cell"), "2024-05-01T08:00:00Z");
    RecordNumber(number, Xinghe, "2024-05-03T08:00:00Z");
    RecordNumber(QStringLiteral("2013SR0000002"), std::nullopt, "2024-05-03T08:00:00Z");
    RecordNumber(QStringLiteral("2013SR0000003"), Xinghe, "2024-05-03T08:00:00Z", {}, OtherServiceBase);

    const std::optional<KnownLookup> latest = Register().KnownNumber(ServiceBase, number);
    ASSERT_TRUE(latest);
    EXPECT_EQ(latest->listedCell, Xinghe);
    EXPECT_EQ(latest->when, At("2024-05-03T08:00:00Z"));

    const std::optional<KnownLookup> listedNothing
        = Register().KnownNumber(ServiceBase, QStringLiteral("2013SR0000002"));
    ASSERT_TRUE(listedNothing);
    EXPECT_EQ(listedNothing->listedCell, std::nullopt);

    EXPECT_FALSE(Register().KnownNumber(ServiceBase, QStringLiteral("2013SR0000003")));
    EXPECT_TRUE(Register().KnownNumber(OtherServiceBase, QStringLiteral("2013SR0000003")));
    EXPECT_FALSE(Register().KnownNumber(ServiceBase, QStringLiteral("2013SR0000004")));
    EXPECT_TRUE(Register().KnownNumber(ServiceBase, number, At("2024-05-03T08:00:00Z")));
    EXPECT_FALSE(Register().KnownNumber(ServiceBase, number, At("2024-05-03T08:00:01Z")));
    EXPECT_FALSE(Register().KnownNumber(ServiceBase, QStringLiteral("2013SR0000002"), At("2024-06-01T00:00:00Z")));
}

QByteArray Line(
    const char *number, const char *fullName, const char *firstSeen, const char *lastSeen, const char *holder = nullptr)
{
    const auto text = [](const char *value) { return value ? "\"" + QByteArray(value) + "\"" : QByteArray("null"); };
    return R"({"registrationNumber":")" + QByteArray(number) + R"(","cell":null,"classification":null,"fullName":)"
        + text(fullName) + R"(,"shortName":null,"version":null,"holderWithNationality":)" + text(holder)
        + R"(,"firstPublished":null,"registered":null,"firstSeen":")" + firstSeen + R"(","lastSeen":")" + lastSeen
        + "\"}\n";
}

TEST_F(LocalRegisterTest, ImportMergesByTheRules)
{
    const QString number = QStringLiteral("2013SR0000001");
    RecordNumber(number, Xinghe, "2024-05-10T08:00:00Z",
        { Listed(number, QStringLiteral("星河仓储管理系统"), std::nullopt, Xinghe) });
    const QString path = WriteLines(QStringLiteral("colleague.jsonl"),
        Line("2013SR0000001", "older name", "2024-05-01T00:00:00Z", "2024-05-02T00:00:00Z", "其他公司")
            + Line("2013SR0000001", nullptr, "2024-05-01T00:00:00Z", "2024-05-20T00:00:00+08:00")
            + Line("2013SR0000009", "星河物流平台", "2024-04-01T00:00:00Z", "2024-04-02T00:00:00Z"));

    EXPECT_EQ(Register().Import(path), 3);
    const Registration merged = Only(number);
    EXPECT_EQ(DetailOf(merged.details, Detail::FullName), QStringLiteral("星河仓储管理系统"));
    EXPECT_EQ(DetailOf(merged.details, Detail::HolderWithNationality), Xinghe);
    EXPECT_EQ(DetailOf(merged.details, Detail::Version), QStringLiteral("V1.0"));
    EXPECT_EQ(merged.cell, Xinghe);
    EXPECT_EQ(merged.firstSeen, At("2024-05-01T00:00:00Z"));
    EXPECT_EQ(merged.lastSeen, At("2024-05-19T16:00:00Z"));
    EXPECT_EQ(
        DetailOf(Only(QStringLiteral("2013SR0000009")).details, Detail::FullName), QStringLiteral("星河物流平台"));

    // A line seen later than the register's last sighting brings its values in.
    EXPECT_EQ(Register().Import(WriteLines(QStringLiteral("newer.jsonl"),
                  Line("2013SR0000001", "星河仓储管理系统 V2", "2024-06-01T00:00:00Z", "2024-06-01T00:00:00Z"))),
        1);
    EXPECT_EQ(DetailOf(Only(number).details, Detail::FullName), QStringLiteral("星河仓储管理系统 V2"));
    EXPECT_EQ(Only(number).lastSeen, At("2024-06-01T00:00:00Z"));
}

TEST_F(LocalRegisterTest, ImportWithABadLineImportsNothing)
{
    RecordNumber(QStringLiteral("2013SR0000001"), Xinghe, "2024-05-10T08:00:00Z");
    const std::vector<Registration> before = All();
    const QString path = WriteLines(QStringLiteral("bad.jsonl"),
        Line("2013SR0000001", "changed", "2024-06-01T00:00:00Z", "2024-06-01T00:00:00Z")
            + Line("2013SR0000002", "new", "2024-06-01T00:00:00Z", "2024-06-01T00:00:00Z") + "\n"
            + Line("2013SR0000003", "dateless", "2024-06-01", "2024-06-01T00:00:00Z"));
    try {
        Register().Import(path);
        FAIL() << "imported";
    } catch (const TallimarError &error) {
        EXPECT_EQ(error.Message(),
            QStringLiteral("%1, line 4: firstSeen is not a time in ISO 8601 with its offset from UTC: 2024-06-01. "
                           "Nothing was imported.")
                .arg(QDir::toNativeSeparators(path)));
    }
    EXPECT_EQ(All(), before);
    EXPECT_EQ(Register().Summary().registrations, 1);
}

TEST_F(LocalRegisterTest, ExportedLinesImportIntoAnotherRegister)
{
    RecordNumber(QStringLiteral("2013SR0000002"), QStringLiteral("a \"quoted\"\tcell\\"), "2024-05-01T08:00:00Z");
    Register().Record(HolderLookupPage { ServiceBase, At("2024-05-02T09:30:15Z"), QStringLiteral("Northwind"), 1,
        { Listed(QStringLiteral("2013SR0000001"), QStringLiteral("Northwind 物流平台"), QString(), Northwind) } });
    QByteArray lines;
    Register().Search({}, [&](const Registration &registration) { lines += RegistrationJsonLine(registration); });
    const QString path = WriteLines(QStringLiteral("export.jsonl"), lines);

    LocalRegister other(m_folder.Path(QStringLiteral("other.sqlite3")), LocalRegisterAccess::Record);
    EXPECT_EQ(other.Import(path), 2);
    std::vector<Registration> imported;
    other.Search({}, [&](const Registration &registration) { imported.push_back(registration); });
    EXPECT_EQ(imported, All());
    EXPECT_EQ(other.Summary().lookups, 0);
}

// WAL: a search reads what was committed while another connection holds the write lock; a second
// writer waits for the first (the busy timeout) instead of failing.
TEST_F(LocalRegisterTest, ReaderAndWriterWhileAnotherWriterWrites)
{
    RecordNumber(QStringLiteral("2013SR0000001"), Xinghe, "2024-05-01T08:00:00Z");
    m_register.reset();

    SqliteDatabase scan(m_folder.Path(), SQLITE_OPEN_READWRITE);
    std::optional<SqliteTransaction> page(std::in_place, scan);
    scan.Execute("INSERT INTO registrations (number, first_seen, last_seen) VALUES ('2013SR0000002', 0, 0)");

    LocalRegister reader(m_folder.Path(), LocalRegisterAccess::Search);
    EXPECT_EQ(reader.Search({}, [](const Registration &) {}), 1);

    LocalRegister writer(m_folder.Path(), LocalRegisterAccess::Record);
    // The first writer commits only once the second has met its lock and begun to wait.
    std::mutex mutex;
    std::condition_variable noticed;
    bool waiting = false;
    writer.SetWaitNotice([&](const QString &) {
        const std::lock_guard lock(mutex);
        waiting = true;
        noticed.notify_all();
    });
    std::thread waitingWriter([&] {
        writer.Record(
            NumberLookupPage { ServiceBase, At("2024-05-01T08:00:02Z"), QStringLiteral("2013SR0000003"), Xinghe, {} });
    });
    {
        std::unique_lock lock(mutex);
        EXPECT_TRUE(noticed.wait_for(lock, std::chrono::minutes(1), [&] { return waiting; }));
    }
    page->Commit();
    page.reset();
    waitingWriter.join();
    EXPECT_EQ(reader.Search({}, [](const Registration &) {}), 3);
}

// A page that cannot be recorded (the disk is full) fails with the register's message and leaves
// the pages before it; the next page is recorded once there is room again.
TEST_F(LocalRegisterTest, PageThatCannotBeRecordedLeavesTheEarlierOnes)
{
    RecordNumber(QStringLiteral("2013SR0000001"), Xinghe, "2024-05-01T08:00:00Z");
    const qint64 size = QFileInfo(m_folder.Path()).size() + QFileInfo(m_folder.Path() + QStringLiteral("-wal")).size();
    {
        const WriteBarriers::FileSizeLimit limit(size);
        if (!limit.Holds())
            GTEST_SKIP() << limit.Why().toStdString();
        try {
            RecordNumber(QStringLiteral("2013SR0000002"), QString(qsizetype(4) * 65536, u'北'), "2024-05-01T08:00:01Z");
            FAIL() << "recorded";
        } catch (const TallimarError &error) {
            EXPECT_THAT(error.Message().toStdString(),
                HasSubstr(QStringLiteral("The local register %1 could not be used: ")
                              .arg(QDir::toNativeSeparators(m_folder.Path()))
                              .toStdString()));
        }
    }
    RecordNumber(QStringLiteral("2013SR0000003"), Xinghe, "2024-05-01T08:00:02Z");
    std::vector<QString> numbers;
    for (const Registration &registration : All())
        numbers.push_back(registration.number);
    EXPECT_THAT(numbers, ElementsAre(QStringLiteral("2013SR0000001"), QStringLiteral("2013SR0000003")));
}

// A page that must wait for another writer (an import holding the register) says so once as the
// wait begins, and is recorded when the other writer is done.
TEST_F(LocalRegisterTest, WriterThatWaitsSaysSo)
{
    RecordNumber(QStringLiteral("2013SR0000001"), Xinghe, "2024-05-01T08:00:00Z");
    SqliteDatabase import(m_folder.Path(), SQLITE_OPEN_READWRITE);
    import.Execute("BEGIN IMMEDIATE");
    QStringList notices;
    Register().SetWaitNotice([&](const QString &notice) {
        notices << notice;
        // The other writer finishes while this one waits.
        import.Execute("COMMIT");
    });
    RecordNumber(QStringLiteral("2013SR0000002"), Xinghe, "2024-05-01T08:00:01Z");
    EXPECT_EQ(notices,
        QStringList {
            QStringLiteral("Waiting for another program that is writing the local register %1 (at most 10 minutes)…")
                .arg(QDir::toNativeSeparators(m_folder.Path())) });
    EXPECT_EQ(Register().Summary().registrations, 2);
    RecordNumber(QStringLiteral("2013SR0000003"), Xinghe, "2024-05-01T08:00:02Z");
    EXPECT_EQ(notices.size(), 1);
}

// What a page gave is kept and written as it was, character references and all; the search
// matches the text as a reader sees it.
TEST_F(LocalRegisterTest, PageTextsAreKeptAsTheyCame)
{
    const QString name = QStringLiteral("&quot;云图&quot; &amp; 工具");
    Register().Record(HolderLookupPage { ServiceBase, At("2024-05-02T09:30:15Z"), QStringLiteral("云图"), 1,
        { Listed(QStringLiteral("2013SR0000001"), name, std::nullopt, Xinghe) } });
    const std::vector<Registration> found = All({ .text = QStringLiteral("\"云图\" & 工具") });
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(DetailOf(found.front().details, Detail::FullName), name);
    // A later page without references: the reading follows the text that wins.
    Register().Record(HolderLookupPage { ServiceBase, At("2024-05-03T09:30:15Z"), QStringLiteral("云图"), 1,
        { Listed(QStringLiteral("2013SR0000001"), QStringLiteral("云图工具"), std::nullopt, Xinghe) } });
    EXPECT_TRUE(All({ .text = QStringLiteral("\"") }).empty());
    EXPECT_EQ(All({ .text = QStringLiteral("云图工") }).size(), 1U);
}

// A register of version 1 (texts without their readings) is brought to the current version when
// it is opened for writing: its texts with references are found as read; one that cannot be
// written is still searched, as it stands.
TEST_F(LocalRegisterTest, RegisterOfVersion1IsMigratedForward)
{
    const QString path = m_folder.Path(QStringLiteral("old.sqlite3"));
    {
        SqliteDatabase old(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        SqliteTransaction transaction(old);
        MigrateLocalRegister(old, 0, 1);
        old.Execute("INSERT INTO registrations (number, full_name, holder_with_nationality, first_seen, last_seen) "
                    "VALUES ('2013SR0000001', '&quot;云图&quot; 平台', 'A&amp;B', 1, 2), "
                    "('2013SR0000002', '星河', '北京', 1, 2)");
        transaction.Commit();
        old.Execute("PRAGMA journal_mode = WAL");
    }
    const QByteArray bytes = TestFiles::Contents(path);
    const auto numbers = [](LocalRegister &localRegister, const SearchCriteria &criteria) {
        QStringList found;
        localRegister.Search(criteria, [&](const Registration &registration) { found << registration.number; });
        return found;
    };
    {
        LocalRegister readOnly(path, LocalRegisterAccess::Search, FileStorage { .readOnly = true });
        EXPECT_EQ(numbers(readOnly, { .text = QStringLiteral("&quot;") }), QStringList { "2013SR0000001" });
        EXPECT_EQ(numbers(readOnly, {}), (QStringList { "2013SR0000001", "2013SR0000002" }));
    }
    EXPECT_EQ(TestFiles::Contents(path), bytes);
    LocalRegister migrated(path, LocalRegisterAccess::Record);
    EXPECT_EQ(numbers(migrated, { .text = QStringLiteral("\"") }), QStringList { "2013SR0000001" });
    EXPECT_EQ(numbers(migrated, { .holder = QStringLiteral("A&B") }), QStringList { "2013SR0000001" });
    EXPECT_EQ(numbers(migrated, { .text = QStringLiteral("&quot;") }), QStringList());
    EXPECT_EQ(SqliteDatabase(path, SQLITE_OPEN_READONLY).IntegerOf("PRAGMA user_version"), LocalRegisterVersion);
}

} // namespace

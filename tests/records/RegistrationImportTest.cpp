#include "records/RegistrationImport.h"

#include "LocalRegisterTestData.h"
#include "base/files/WriteBarriers.h"
#include "records/LocalRegister.h"
#include "records/LocalRegisterCheck.h"
#include "records/RegistrationLines.h"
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

QByteArray Lines(int count, int textLength = 8)
{
    QByteArray lines;
    for (int running = 1; running <= count; ++running) {
        Registration registration;
        registration.number = QStringLiteral("2020SR%1").arg(running, 7, 10, QChar(u'0'));
        DetailOf(registration.details, Detail::FullName) = QString(textLength, u'星');
        registration.firstSeen = At("2024-05-01T08:00:00Z");
        registration.lastSeen = At("2024-05-02T08:00:00Z");
        lines += RegistrationJsonLine(registration);
    }
    return lines;
}

QString ImportFailure(const QString &registerPath, const QString &linesPath)
{
    try {
        ImportRegistrations(registerPath, linesPath);
    } catch (const TallimarError &error) {
        return error.Message();
    }
    return QStringLiteral("<no error>");
}

struct UnreadableLines {
    const char *name;
    std::function<void(const QString &path)> make;
    const char *problem;
};

void PrintTo(const UnreadableLines &row, std::ostream *out)
{
    *out << row.name;
}

// The message of an import that failed as the register was written: the register named, nothing
// imported.
void ExpectRegisterFailed(const QString &message, const QString &registerPath)
{
    EXPECT_TRUE(message.startsWith(
        QStringLiteral("The local register %1 could not be used: ").arg(QDir::toNativeSeparators(registerPath))))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QLatin1String("Nothing was imported."))) << message.toStdString();
}

class NothingImportedTest : public ::testing::TestWithParam<UnreadableLines>
{
};

// An import that imports nothing creates no register either, nor the folders it would be in.
TEST_P(NothingImportedTest, LeavesNoRegisterBehind)
{
    LocalRegisterFolder folder;
    const QString lines = folder.Path(QStringLiteral("lines.jsonl"));
    GetParam().make(lines);
    const QStringList before = folder.Entries();
    const QString message = ImportFailure(folder.Path(QStringLiteral("data/tallimar/register.sqlite3")), lines);
    EXPECT_TRUE(message.contains(QLatin1String(GetParam().problem))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(QLatin1String("Nothing was imported."))) << message.toStdString();
    EXPECT_EQ(folder.Entries(), before);
}

INSTANTIATE_TEST_SUITE_P(RegistrationImport, NothingImportedTest,
    ::testing::Values(UnreadableLines { "MissingFile", [](const QString &) {}, "lines.jsonl could not be read: " },
        UnreadableLines { "BadLine",
            [](const QString &path) { ASSERT_TRUE(TestFiles::Write(path, Lines(3) + "{\"registrationNumber\":1}\n")); },
            "lines.jsonl, line 4: registrationNumber is missing, empty or not a text" }),
    [](const ::testing::TestParamInfo<UnreadableLines> &info) { return std::string(info.param.name); });

// A full disk while the registrations are merged: the register keeps what it had, and the message
// says that nothing was imported.
TEST(RegistrationImport, FullDiskImportsNothing)
{
    LocalRegisterFolder folder;
    const QString lines = folder.Path(QStringLiteral("lines.jsonl"));
    ASSERT_TRUE(TestFiles::Write(folder.Path(QStringLiteral("first.jsonl")), Lines(2)));
    ASSERT_EQ(ImportRegistrations(folder.Path(), folder.Path(QStringLiteral("first.jsonl"))), 2);
    ASSERT_TRUE(TestFiles::Write(lines, Lines(400, 2000)));
    const qint64 size = QFileInfo(folder.Path()).size() + QFileInfo(folder.Path() + QStringLiteral("-wal")).size();
    QString message;
    {
        const WriteBarriers::FileSizeLimit limit(std::max<qint64>(size, QFileInfo(lines).size()));
        if (!limit.Holds())
            GTEST_SKIP() << limit.Why().toStdString();
        message = ImportFailure(folder.Path(), lines);
    }
    ExpectRegisterFailed(message, folder.Path());
    EXPECT_EQ(LocalRegister(folder.Path(), LocalRegisterAccess::Search).Summary().registrations, 2);
}

// A line of its own making: number, full name, holder (with a character reference where the page
// had one), and when it was seen.
QByteArray Line(
    const char *number, const char *fullName, const char *holder, const char *firstSeen, const char *lastSeen)
{
    Registration registration;
    registration.number = QString::fromUtf8(number);
    registration.cell = QString::fromUtf8(holder);
    DetailOf(registration.details, Detail::FullName) = QString::fromUtf8(fullName);
    DetailOf(registration.details, Detail::HolderWithNationality) = QString::fromUtf8(holder);
    registration.firstSeen = At(firstSeen);
    registration.lastSeen = At(lastSeen);
    return RegistrationJsonLine(registration);
}

// What a register holds, as its file has it: every row of its tables with its row id and every
// column (the texts as read included), its schema (triggers and indexes), its version, and what
// its text index answers.
QStringList Held(const QString &path)
{
    SqliteDatabase database(path, SQLITE_OPEN_READONLY);
    QStringList held;
    const auto rows = [&](const QString &sql) {
        SqliteStatement statement(database, sql);
        while (statement.Step())
            held << statement.OptionalText(0).value_or(QStringLiteral("<null>"));
    };
    rows(QStringLiteral("SELECT type || ' ' || name || ' ' || coalesce(sql, '') FROM sqlite_schema ORDER BY name"));
    rows(QStringLiteral("SELECT 'version ' || (SELECT user_version FROM pragma_user_version) || ' ' || "
                        "(SELECT application_id FROM pragma_application_id)"));
    for (const char *table : { "registrations", "register_layout", "lookups", "service_bases" }) {
        QStringList columns;
        SqliteStatement names(database, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table));
        while (names.Step())
            columns << QStringLiteral("quote(%1)").arg(names.Text(0));
        const QString row = columns.join(QStringLiteral(" || ',' || "));
        rows(QStringLiteral("SELECT '%1 ' || %2 FROM %1 ORDER BY rowid").arg(table, row));
    }
    // Each run of three characters of a text is a term of the index.
    for (const char *bytes : { "星河数", "数据科技", "northwind", "A&B", "A&amp;B", "北京星河数据" }) {
        const QString text = QString::fromUtf8(bytes);
        QStringList runs;
        for (qsizetype at = 0; at + 3 <= text.size(); ++at)
            runs << u'"' + text.mid(at, 3) + u'"';
        SqliteStatement found(database,
            QStringLiteral(
                "SELECT group_concat(rowid, ' ') FROM registration_texts WHERE registration_texts MATCH ?1"));
        found.Bind(1, runs.join(QStringLiteral(" AND ")));
        found.Step();
        held << text + u' ' + found.OptionalText(0).value_or(QStringLiteral("none"));
    }
    return held;
}

std::string Tallied(const ImportTally &tally)
{
    return std::to_string(tally.added) + " added, " + std::to_string(tally.updated) + " updated, "
        + std::to_string(tally.unchanged) + " unchanged";
}

struct ImportedLines {
    const char *name;
    QByteArray first;
    QByteArray second;
};

void PrintTo(const ImportedLines &row, std::ostream *out)
{
    *out << row.name;
}

class NewRegisterImportTest : public ::testing::TestWithParam<ImportedLines>
{
};

// An import into a register that is not there yet is built under a name of its own; what it
// holds is what the same lines make in a register that is there and empty: the same rows under
// the same row ids, the same readings and text index, the same layout, the same tally. A second
// import into it merges as into any register.
TEST_P(NewRegisterImportTest, HoldsWhatAnImportIntoAnEmptyRegisterHolds)
{
    LocalRegisterFolder folder;
    ASSERT_TRUE(TestFiles::Write(folder.Path(QStringLiteral("first.jsonl")), GetParam().first));
    ASSERT_TRUE(TestFiles::Write(folder.Path(QStringLiteral("second.jsonl")), GetParam().second));
    const QString built = folder.Path(QStringLiteral("built.sqlite3"));
    const QString merged = folder.Path(QStringLiteral("merged.sqlite3"));
    LocalRegister(merged, LocalRegisterAccess::Record);
    for (const char *lines : { "first.jsonl", "second.jsonl" }) {
        SCOPED_TRACE(lines);
        const ImportTally tally = ImportRegistrationsTallied(built, folder.Path(QString::fromLatin1(lines)));
        // Nothing made on the way is left beside it.
        EXPECT_EQ(folder.Entries().filter(QStringLiteral("built")), QStringList { "built.sqlite3" });
        QFile file(folder.Path(QString::fromLatin1(lines)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(Tallied(tally),
            Tallied(LocalRegister(merged, LocalRegisterAccess::Record).ImportTallied(file, QStringLiteral("lines"))));
        const QStringList held = Held(built);
        EXPECT_EQ(held, Held(merged));
        EXPECT_TRUE(CheckLocalRegister(built, [](qint64) {}).problems.isEmpty());
    }
}

// The segments of a register's text index, each of which a search reads every run's list of rows in.
qint64 TextIndexSegments(const QString &path)
{
    SqliteDatabase database(path, SQLITE_OPEN_READONLY);
    return database.IntegerOf("SELECT count(DISTINCT segid) FROM registration_texts_idx");
}

// A new register's text index is one segment, where the same lines imported into a register that
// is there leave the several that FTS5 writes as its memory fills.
TEST(RegistrationImport, NewRegisterKeepsItsTextIndexInOneSegment)
{
    LocalRegisterFolder folder;
    QByteArray lines;
    for (int running = 1; running <= 20000; ++running) {
        Registration registration;
        registration.number = QStringLiteral("2020SR%1").arg(running, 7, 10, QChar(u'0'));
        QString name;
        for (int place = 0; place < 20; ++place)
            name += QChar(char16_t(0x4E00 + (running * 7 + place * 13) % 2000));
        DetailOf(registration.details, Detail::FullName) = name;
        registration.firstSeen = At("2024-05-01T08:00:00Z");
        registration.lastSeen = At("2024-05-02T08:00:00Z");
        lines += RegistrationJsonLine(registration);
    }
    ASSERT_TRUE(TestFiles::Write(folder.Path(QStringLiteral("lines.jsonl")), lines));
    const QString built = folder.Path(QStringLiteral("built.sqlite3"));
    const QString merged = folder.Path(QStringLiteral("merged.sqlite3"));
    ImportRegistrationsTallied(built, folder.Path(QStringLiteral("lines.jsonl")));
    LocalRegister(merged, LocalRegisterAccess::Record);
    ImportRegistrationsTallied(merged, folder.Path(QStringLiteral("lines.jsonl")));
    EXPECT_EQ(TextIndexSegments(built), 1);
    EXPECT_GT(TextIndexSegments(merged), 1) << "the lines fill too few of FTS5's pages to tell";
    EXPECT_EQ(Held(built), Held(merged));
}

INSTANTIATE_TEST_SUITE_P(RegistrationImport, NewRegisterImportTest,
    ::testing::Values(ImportedLines { "InNumberOrder",
                          Line("2013SR0000001", "星河仓储管理系统", "北京星河数据科技有限公司（中国）",
                              "2024-05-01T00:00:00Z", "2024-05-02T00:00:00Z")
                              + Line("2013SR0000002", "A&amp;B 办公平台", "A&amp;B Software（美国）",
                                  "2024-05-01T00:00:00Z", "2024-05-01T00:00:00Z")
                              + Line("2013SR0000002", "A&amp;B 办公平台 V2", "A&amp;B Software（美国）",
                                  "2024-05-03T00:00:00Z", "2024-05-03T00:00:00Z")
                              + Line("2013SR0000002", "A&amp;B 办公平台 V2", "A&amp;B Software（美国）",
                                  "2024-05-03T00:00:00Z", "2024-05-03T00:00:00Z")
                              + Line("2013SR0000003", "Northwind 物流平台", "Northwind Software Co., Ltd.（美国）",
                                  "2024-05-01T00:00:00Z", "2024-05-01T00:00:00Z"),
                          Line("2013SR0000002", "A&amp;B 办公平台 V3", "A&amp;B Software（美国）",
                              "2024-06-01T00:00:00Z", "2024-06-01T00:00:00Z")
                              + Line("2013SR0000004", "星河数据平台", "北京星河数据科技有限公司（中国）",
                                  "2024-06-01T00:00:00Z", "2024-06-01T00:00:00Z") },
        ImportedLines { "OutOfNumberOrder",
            Line("2013SR0000009", "星河仓储管理系统", "北京星河数据科技有限公司（中国）", "2024-05-01T00:00:00Z",
                "2024-05-02T00:00:00Z")
                + Line("2013SR0000001", "Northwind 物流平台", "Northwind Software Co., Ltd.（美国）",
                    "2024-05-01T00:00:00Z", "2024-05-01T00:00:00Z"),
            Line("2013SR0000005", "A&amp;B 办公平台", "A&amp;B Software（美国）", "2024-05-01T00:00:00Z",
                "2024-05-01T00:00:00Z") }),
    [](const ::testing::TestParamInfo<ImportedLines> &info) { return std::string(info.param.name); });

// A full disk while a new register is built: nothing has the register's name, and nothing made on
// the way is left beside it.
TEST(RegistrationImport, FullDiskLeavesNoNewRegister)
{
    LocalRegisterFolder folder;
    const QString lines = folder.Path(QStringLiteral("lines.jsonl"));
    ASSERT_TRUE(TestFiles::Write(lines, Lines(400, 2000)));
    const QStringList before = folder.Entries();
    QString message;
    {
        const WriteBarriers::FileSizeLimit limit(QFileInfo(lines).size() / 4);
        if (!limit.Holds())
            GTEST_SKIP() << limit.Why().toStdString();
        message = ImportFailure(folder.Path(), lines);
    }
    ExpectRegisterFailed(message, folder.Path());
    EXPECT_EQ(folder.Entries(), before);
}

} // namespace

#include "records/LocalRegisterSchema.h"

#include "LocalRegisterTestData.h"
#include "base/files/FileStorage.h"
#include "records/LocalRegister.h"
#include "records/LocalRegisterCheck.h"
#include "records/RegistrationLines.h"
#include "records/Sqlite.h"
#include "support/TestFiles.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace
{

using namespace LocalRegisterTestData;

const QString Xinghe = QStringLiteral("北京星河数据科技有限公司（中国）");
const QString Yuntu = QStringLiteral("上海云图软件有限公司（中国）");

// A holder's page lists its registrations out of their number order.
void RecordHolderPage(LocalRegister &localRegister, const char *when, std::vector<PageRegistration> registrations)
{
    localRegister.Record(
        HolderLookupPage { ServiceBase, At(when), QStringLiteral("any"), 1, std::move(registrations) });
}

void RecordNumberPage(LocalRegister &localRegister, const QString &number, const QString &cell)
{
    localRegister.Record(NumberLookupPage { ServiceBase, At("2024-05-02T10:00:00Z"), number, cell, {} });
}

void RecordOutOfOrder(const QString &path)
{
    LocalRegister localRegister(path, LocalRegisterAccess::Record);
    RecordHolderPage(localRegister, "2024-05-01T08:00:00Z",
        { Listed(QStringLiteral("2013SR0000030"), QStringLiteral("星河仓储管理系统"), std::nullopt, Xinghe),
            Listed(QStringLiteral("2013SR0000010"), QStringLiteral("星河物流平台"), QStringLiteral("物流"), Xinghe),
            Listed(QStringLiteral("2014SR0000001"), QStringLiteral("云图财务软件"), std::nullopt, Yuntu) });
    RecordNumberPage(
        localRegister, QStringLiteral("2013SR0000020"), QStringLiteral("北京华宇网络科技有限公司（中国）"));
    RecordHolderPage(localRegister, "2024-05-03T08:00:00Z",
        { Listed(QStringLiteral("2012SR0000005"), QStringLiteral("星河考勤管理系统"), std::nullopt, Xinghe) });
}

qint64 IntegerOf(const QString &path, const char *sql)
{
    return SqliteDatabase(path, SQLITE_OPEN_READONLY).IntegerOf(sql);
}

QStringList NumbersInRowIdOrder(const QString &path)
{
    SqliteDatabase database(path, SQLITE_OPEN_READONLY);
    SqliteStatement rows(database, QStringLiteral("SELECT number FROM registrations ORDER BY id"));
    QStringList numbers;
    while (rows.Step())
        numbers << rows.Text(0);
    return numbers;
}

// What searches find through every way of reading the register: the trigram index, its runs of
// one and two characters, the table, the number index's ranges, and pages of the window in
// either direction; each in its order.
QStringList Found(LocalRegister &localRegister)
{
    QStringList found;
    const std::vector<SearchCriteria> searches { { .text = QStringLiteral("星河物流") },
        { .text = QStringLiteral("星河") }, { .holder = QStringLiteral("华") },
        { .software = QStringLiteral("管理系统") }, {}, { .numberPrefix = QStringLiteral("2013sr") },
        { .text = QStringLiteral("管理"), .numberPrefix = QStringLiteral("2013") } };
    for (const SearchCriteria &criteria : searches) {
        QStringList numbers;
        localRegister.SearchRows(
            criteria, [&](const RegistrationRowView &row) { numbers << QString::fromUtf8(row.number); });
        found << numbers.join(u' ');
        for (const bool descending : { false, true }) {
            QStringList paged;
            for (const Registration &registration :
                localRegister.Page(criteria, { SearchOrderColumn::Number, descending }, 1, 3))
                paged << registration.number;
            found << paged.join(u' ');
        }
        found << QString::number(localRegister.Count(criteria));
    }
    return found;
}

// The register as an earlier program of this version wrote it: its row ids in the order its
// registrations came, nothing noting their layout.
void WithoutLayout(const QString &path)
{
    SqliteDatabase database(path, SQLITE_OPEN_READWRITE);
    database.Execute("DROP TRIGGER registrations_out_of_number_order; DROP TRIGGER registrations_renumbered; "
                     "DROP TABLE register_layout");
}

const QStringList Expected {
    // 星河物流
    QStringLiteral("2013SR0000010"),
    QString(),
    QString(),
    QStringLiteral("1"),
    // 星河
    QStringLiteral("2012SR0000005 2013SR0000010 2013SR0000030"),
    QStringLiteral("2013SR0000010 2013SR0000030"),
    QStringLiteral("2013SR0000010 2012SR0000005"),
    QStringLiteral("3"),
    // 华 in the holder (or the cell where no holder is)
    QStringLiteral("2013SR0000020"),
    QString(),
    QString(),
    QStringLiteral("1"),
    // 管理系统
    QStringLiteral("2012SR0000005 2013SR0000030"),
    QStringLiteral("2013SR0000030"),
    QStringLiteral("2012SR0000005"),
    QStringLiteral("2"),
    // everything
    QStringLiteral("2012SR0000005 2013SR0000010 2013SR0000020 2013SR0000030 2014SR0000001"),
    QStringLiteral("2013SR0000010 2013SR0000020 2013SR0000030"),
    QStringLiteral("2013SR0000030 2013SR0000020 2013SR0000010"),
    QStringLiteral("5"),
    // 2013sr
    QStringLiteral("2013SR0000010 2013SR0000020 2013SR0000030"),
    QStringLiteral("2013SR0000020 2013SR0000030"),
    QStringLiteral("2013SR0000020 2013SR0000010"),
    QStringLiteral("3"),
    // 管理 in 2013
    QStringLiteral("2013SR0000030"),
    QString(),
    QString(),
    QStringLiteral("1"),
};

// A register written in number order keeps its row ids in that order; a registration recorded below
// one that is there is noted, and every search still finds in number order.
TEST(LocalRegisterLayout, RowIdsOutOfNumberOrderAreNotedAndSearchesKeepTheirOrder)
{
    LocalRegisterFolder folder;
    {
        LocalRegister localRegister(folder.Path(), LocalRegisterAccess::Record);
        RecordNumberPage(localRegister, QStringLiteral("2013SR0000010"), Xinghe);
        RecordNumberPage(localRegister, QStringLiteral("2013SR0000011"), Xinghe);
        RecordNumberPage(localRegister, QStringLiteral("2013SR0000010"), Yuntu);
    }
    EXPECT_EQ(IntegerOf(folder.Path(), "SELECT ids_in_number_order FROM register_layout"), 1);
    RecordOutOfOrder(folder.Path());
    EXPECT_EQ(IntegerOf(folder.Path(), "SELECT ids_in_number_order FROM register_layout"), 0);

    LocalRegisterFolder ordered;
    RecordOutOfOrder(ordered.Path());
    LocalRegister localRegister(ordered.Path(), LocalRegisterAccess::Search);
    EXPECT_EQ(Found(localRegister), Expected);
}

// A file of this version without its layout (an earlier program's) is searched as it is where it
// cannot be written; opened for writing, it gets its row ids in number order and its text index
// made again under them, and finds the same in the same order. A writer that knows nothing of the
// layout (the earlier program) has its rows out of order noted by the file's own triggers.
TEST(LocalRegisterLayout, EarlierFileOfThisVersionIsLaidOutWhenItCanBeWritten)
{
    LocalRegisterFolder folder;
    const QString path = folder.Path();
    RecordOutOfOrder(path);
    WithoutLayout(path);
    const QStringList before = NumbersInRowIdOrder(path);
    ASSERT_NE(
        before, (QStringList { "2012SR0000005", "2013SR0000010", "2013SR0000020", "2013SR0000030", "2014SR0000001" }));
    const QByteArray bytes = TestFiles::Contents(path);
    {
        LocalRegister readOnly(path, LocalRegisterAccess::Search, FileStorage { .readOnly = true });
        EXPECT_EQ(Found(readOnly), Expected);
    }
    EXPECT_EQ(TestFiles::Contents(path), bytes);

    {
        LocalRegister migrated(path, LocalRegisterAccess::Search);
        EXPECT_EQ(Found(migrated), Expected);
    }
    EXPECT_EQ(NumbersInRowIdOrder(path),
        (QStringList { "2012SR0000005", "2013SR0000010", "2013SR0000020", "2013SR0000030", "2014SR0000001" }));
    EXPECT_EQ(IntegerOf(path, "SELECT ids_in_number_order FROM register_layout"), 1);
    EXPECT_EQ(IntegerOf(path, "SELECT min(id) FROM registrations"), 1);
    const LocalRegisterCheck check = CheckLocalRegister(path, [](qint64) {});
    EXPECT_EQ(check.problems, QStringList());
    EXPECT_EQ(check.rowsChecked, 5);

    {
        SqliteDatabase earlierProgram(path, SQLITE_OPEN_READWRITE);
        earlierProgram.Execute("INSERT INTO registrations (number, full_name, first_seen, last_seen) VALUES "
                               "('2099SR0000001', '后来', 0, 0)");
        EXPECT_EQ(earlierProgram.IntegerOf("SELECT ids_in_number_order FROM register_layout"), 1);
        earlierProgram.Execute("INSERT INTO registrations (number, full_name, first_seen, last_seen) VALUES "
                               "('2000SR0000001', '先前', 0, 0)");
        EXPECT_EQ(earlierProgram.IntegerOf("SELECT ids_in_number_order FROM register_layout"), 0);
    }
    LocalRegister searched(path, LocalRegisterAccess::Search);
    QStringList numbers;
    searched.Search({ .text = QStringLiteral("先") }, [&](const Registration &row) { numbers << row.number; });
    searched.Search({ .software = QStringLiteral("后来") }, [&](const Registration &row) { numbers << row.number; });
    searched.Search({}, [&](const Registration &row) { numbers << row.number; });
    EXPECT_EQ(numbers,
        (QStringList { "2000SR0000001", "2099SR0000001", "2000SR0000001", "2012SR0000005", "2013SR0000010",
            "2013SR0000020", "2013SR0000030", "2014SR0000001", "2099SR0000001" }));
}

// An import indexes its registrations' texts at its end: new ones, changed ones (their earlier texts
// no longer found), and one that the file lists twice; the index is whole afterwards, and the file
// keeps its triggers for the next writer.
TEST(LocalRegisterLayout, ImportIndexesTheTextsOfWhatItAddsAndChanges)
{
    LocalRegisterFolder folder;
    const QString path = folder.Path();
    RecordOutOfOrder(path);
    const auto line = [](const char *number, const char *fullName, const char *seen) {
        Registration registration;
        registration.number = QString::fromLatin1(number);
        DetailOf(registration.details, Detail::FullName) = QString::fromUtf8(fullName);
        registration.firstSeen = registration.lastSeen = At(seen);
        return RegistrationJsonLine(registration);
    };
    const QByteArray lines = line("2013SR0000030", "月亮仓储管理系统", "2024-06-01T00:00:00Z")
        + line("2020SR0000001", "太阳能耗监测平台", "2024-06-01T00:00:00Z")
        + line("2020SR0000001", "太阳能耗分析平台", "2024-06-02T00:00:00Z")
        + line("2014SR0000001", "云图财务软件", "2024-05-01T08:00:00Z");
    const QString linesPath = folder.Path(QStringLiteral("lines.jsonl"));
    ASSERT_TRUE(TestFiles::Write(linesPath, lines));
    QFile file(linesPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const ImportTally tally = LocalRegister(path, LocalRegisterAccess::Record).ImportTallied(file, linesPath);
    EXPECT_EQ(tally.added, 1);
    EXPECT_EQ(tally.updated, 2);
    EXPECT_EQ(tally.unchanged, 1);

    LocalRegister localRegister(path, LocalRegisterAccess::Record);
    const auto numbers = [&](const SearchCriteria &criteria) {
        QStringList found;
        localRegister.Search(criteria, [&](const Registration &row) { found << row.number; });
        return found;
    };
    EXPECT_EQ(numbers({ .software = QStringLiteral("月亮仓储") }), QStringList { "2013SR0000030" });
    EXPECT_EQ(numbers({ .software = QStringLiteral("星河仓储") }), QStringList());
    EXPECT_EQ(numbers({ .software = QStringLiteral("能耗分析") }), QStringList { "2020SR0000001" });
    EXPECT_EQ(numbers({ .software = QStringLiteral("能耗监测") }), QStringList());
    EXPECT_EQ(numbers({ .software = QStringLiteral("云图财务") }), QStringList { "2014SR0000001" });
    const LocalRegisterCheck check = CheckLocalRegister(path, [](qint64) {});
    EXPECT_EQ(check.problems, QStringList());
    EXPECT_EQ(check.rowsChecked, 6);

    // The triggers are back: a page recorded afterwards is indexed as it is recorded.
    RecordNumberPage(localRegister, QStringLiteral("2021SR0000001"), QStringLiteral("广州天成软件有限公司（中国）"));
    EXPECT_EQ(numbers({ .holder = QStringLiteral("天成软件") }), QStringList { "2021SR0000001" });
}

} // namespace

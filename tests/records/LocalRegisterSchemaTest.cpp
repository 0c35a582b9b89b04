#include "records/LocalRegisterSchema.h"

#include "LocalRegisterTestData.h"
#include "Version2Register.h"
#include "base/files/FileStorage.h"
#include "records/LocalRegister.h"
#include "records/LocalRegisterCheck.h"
#include "records/RegistrationLines.h"
#include "records/Sqlite.h"
#include "support/TestFiles.h"

#include <QBuffer>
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

// A registration of the cases of a listed cell: the holder detail again, another text, none;
// the other details fixed.
Registration Made(const char *number, const std::optional<QString> &cell, const QString &fullName,
    const std::optional<QString> &holder, const char *seen = "2024-05-01T08:00:00Z")
{
    Registration registration { QString::fromLatin1(number), cell, {}, At(seen), At(seen) };
    DetailOf(registration.details, Detail::Classification) = QStringLiteral("30200-0000");
    DetailOf(registration.details, Detail::FullName) = fullName;
    DetailOf(registration.details, Detail::HolderWithNationality) = holder;
    DetailOf(registration.details, Detail::Registered) = QStringLiteral("2013-05-27");
    return registration;
}

const QString Huayu = QStringLiteral("北京华宇网络科技有限公司（中国）");
const QString Tiancheng = QStringLiteral("广州天成软件有限公司（中国）");
const QString AmpersandRecorded = QStringLiteral("A&amp;B 软件（中国）");
const QString AmpersandAsRead = QStringLiteral("A&B 软件（中国）");

// Every case of a listed cell beside its holder detail; flagged those that version 3 keeps once.
struct CellCase {
    Registration registration;
    bool keptOnce;
};
const std::vector<CellCase> CellCases {
    { Made("2013SR0000001", Xinghe, QStringLiteral("星河物流平台"), Xinghe), true },
    { Made("2013SR0000002", Huayu, QStringLiteral("华宇办公系统"), Xinghe), false },
    { Made("2013SR0000003", std::nullopt, QStringLiteral("云图财务软件"), Yuntu), false },
    { Made("2013SR0000004", Tiancheng, QStringLiteral("天成仓储系统"), std::nullopt), false },
    { Made("2013SR0000005", AmpersandRecorded, QStringLiteral("A&amp;B 工具"), AmpersandRecorded), true },
    // Another text as recorded, the same as read: the index leaves it out all the same.
    { Made("2013SR0000006", AmpersandRecorded, QStringLiteral("甲乙工具"), AmpersandAsRead), false },
    { Made("2013SR0000007", QStringLiteral(""), QStringLiteral("空白平台"), QStringLiteral("")), true },
    { Made("2013SR0000008", std::nullopt, QStringLiteral("无名系统"), std::nullopt), false },
    { Made("2013SR0000009", QStringLiteral("&quot;星河&quot;数据（中国）"), QStringLiteral("引号系统"), Xinghe), false },
};

std::vector<Registration> Registrations(const std::vector<CellCase> &cases)
{
    std::vector<Registration> registrations;
    for (const CellCase &cellCase : cases)
        registrations.push_back(cellCase.registration);
    return registrations;
}

const std::vector<SearchCriteria> CellSearches { {}, { .text = QStringLiteral("星河数据") },
    { .text = QStringLiteral("华宇网络") }, { .text = QStringLiteral("华宇") }, { .text = QStringLiteral("软") },
    { .text = QStringLiteral("A&B") }, { .text = QStringLiteral("&amp;") }, { .text = QStringLiteral("\"星河\"") },
    { .text = QStringLiteral("a&b 软件") }, { .holder = QStringLiteral("天成") }, { .holder = QStringLiteral("华宇") },
    { .holder = QStringLiteral("A&B") }, { .holder = QStringLiteral("（中国）") },
    { .software = QStringLiteral("工具") }, { .numberPrefix = QStringLiteral("2013sr000000") } };

// What every search gives, whole: its registrations, their JSON lines from the rows, its count
// and a page in either order.
std::vector<Registration> Answers(LocalRegister &localRegister, QByteArray &lines)
{
    std::vector<Registration> answers;
    for (const SearchCriteria &criteria : CellSearches) {
        localRegister.Search(criteria, [&](const Registration &registration) { answers.push_back(registration); });
        localRegister.SearchRows(criteria, [&](const RegistrationRowView &row) { AppendRegistrationJsonLine(lines, row); });
        lines += QByteArray::number(localRegister.Count(criteria)) + '\n';
        for (const bool descending : { false, true })
            for (const Registration &registration :
                localRegister.Page(criteria, { SearchOrderColumn::Number, descending }, 1, 4))
                answers.push_back(registration);
    }
    return answers;
}

QStringList Numbers(LocalRegister &localRegister, const SearchCriteria &criteria)
{
    QStringList numbers;
    localRegister.Search(criteria, [&](const Registration &registration) { numbers << registration.number; });
    return numbers;
}

// The text index's entries: each run of three characters and the row that holds it.
QStringList IndexEntries(const QString &path)
{
    SqliteDatabase database(path, SQLITE_OPEN_READONLY);
    database.Execute(RunsTableSql);
    SqliteStatement entries(
        database, QStringLiteral("SELECT term, doc FROM temp.registration_runs ORDER BY term, doc"));
    QStringList found;
    while (entries.Step())
        found << entries.Text(0) + u' ' + QString::number(entries.Integer(1));
    return found;
}

// The entries the index would hold, made anew from the rows' searched texts.
QStringList IndexMadeAnew(const QString &path)
{
    const QString copy = path + QStringLiteral(".anew");
    QFile::remove(copy);
    {
        SqliteDatabase database(path, SQLITE_OPEN_READONLY);
        database.Execute(("VACUUM INTO '" + copy.toUtf8() + "'").constData());
    }
    {
        SqliteDatabase database(copy, SQLITE_OPEN_READWRITE);
        database.Execute(("INSERT INTO registration_texts (registration_texts) VALUES ('delete-all'); "
                          "INSERT INTO registration_texts (rowid, texts) SELECT id, "
            + SearchedTextsSql("registrations") + " FROM registrations")
                             .constData());
    }
    const QStringList entries = IndexEntries(copy);
    QFile::remove(copy);
    return entries;
}

// The numbers of the rows that keep their cell once, as the holder.
QStringList KeptOnce(const QString &path)
{
    SqliteDatabase database(path, SQLITE_OPEN_READONLY);
    SqliteStatement rows(database,
        QStringLiteral("SELECT number FROM registrations WHERE cell IS NULL AND cell_read = '' ORDER BY number"));
    QStringList numbers;
    while (rows.Step())
        numbers << rows.Text(0);
    return numbers;
}

QByteArray JsonLines(const std::vector<CellCase> &cases)
{
    QByteArray lines;
    for (const CellCase &cellCase : cases)
        lines += RegistrationJsonLine(cellCase.registration);
    return lines;
}

ImportTally ImportLines(const QString &path, QByteArray lines)
{
    QBuffer buffer(&lines);
    buffer.open(QIODevice::ReadOnly);
    return LocalRegister(path, LocalRegisterAccess::Record).ImportTallied(buffer, QStringLiteral("lines"));
}

// A register of version 2 is read as it stands where it cannot be written; opened for writing it
// becomes one of version 3 whose rows are as they were, and whose registrations, merged again,
// have each cell equal to its holder kept once. Each answers every search, its rows' JSON lines,
// its counts and pages, and holds the text index, as before; so does a register that version 3
// made from the same registrations.
TEST(LocalRegisterVersion3, FileOfVersion2AnswersTheSameOnceItsCellsAreKeptOnce)
{
    LocalRegisterFolder folder;
    const QString path = folder.Path();
    WriteVersion2Register(path, Registrations(CellCases));
    const QStringList indexBefore = IndexEntries(path);
    const QByteArray bytes = TestFiles::Contents(path);
    QByteArray linesBefore;
    std::vector<Registration> before;
    {
        LocalRegister readOnly(path, LocalRegisterAccess::Search, FileStorage { .readOnly = true });
        before = Answers(readOnly, linesBefore);
        EXPECT_EQ(Numbers(readOnly, { .holder = QStringLiteral("天成") }), QStringList { "2013SR0000004" });
        EXPECT_EQ(Numbers(readOnly, { .text = QStringLiteral("A&B") }), (QStringList { "2013SR0000005", "2013SR0000006" }));
    }
    EXPECT_EQ(TestFiles::Contents(path), bytes);
    EXPECT_EQ(IntegerOf(path, "PRAGMA user_version"), 2);

    const auto answersAsBefore = [&](const QString &registerPath) {
        {
            LocalRegister localRegister(registerPath, LocalRegisterAccess::Record);
            QByteArray lines;
            EXPECT_EQ(Answers(localRegister, lines), before);
            EXPECT_EQ(lines, linesBefore);
            std::vector<Registration> found;
            localRegister.Search({}, [&](const Registration &registration) { found.push_back(registration); });
            EXPECT_EQ(found, Registrations(CellCases));
            EXPECT_EQ(Numbers(localRegister, { .holder = QStringLiteral("天成") }), QStringList { "2013SR0000004" });
            EXPECT_EQ(Numbers(localRegister, { .holder = QStringLiteral("华宇") }), QStringList());
            EXPECT_EQ(Numbers(localRegister, { .text = QStringLiteral("\"星河\"") }), QStringList { "2013SR0000009" });
            EXPECT_EQ(Numbers(localRegister, { .text = QStringLiteral("&amp;") }), QStringList());
        }
        EXPECT_EQ(IntegerOf(registerPath, "PRAGMA user_version"), 3);
        EXPECT_EQ(IndexEntries(registerPath), indexBefore);
        EXPECT_EQ(IndexMadeAnew(registerPath), indexBefore);
        EXPECT_EQ(CheckLocalRegister(registerPath, [](qint64) {}).problems, QStringList());
    };
    answersAsBefore(path);
    EXPECT_EQ(KeptOnce(path), QStringList());

    // The same registrations again change nothing that the register keeps of them.
    const ImportTally again = ImportLines(path, JsonLines(CellCases));
    EXPECT_EQ(again.unchanged, qint64(CellCases.size()));
    QStringList keptOnce;
    for (const CellCase &cellCase : CellCases)
        if (cellCase.keptOnce)
            keptOnce << cellCase.registration.number;
    EXPECT_EQ(KeptOnce(path), keptOnce);
    answersAsBefore(path);

    LocalRegisterFolder made;
    EXPECT_EQ(ImportLines(made.Path(), JsonLines(CellCases)).added, qint64(CellCases.size()));
    EXPECT_EQ(KeptOnce(made.Path()), keptOnce);
    answersAsBefore(made.Path());
}

// A merge decides the cell and the holder each by its own sightings, and keeps the cell once
// where the two come out equal: a holder that changes leaves the cell as it was, kept as a text
// of its own (its reading with it), and one that changes back keeps it once again.
TEST(LocalRegisterVersion3, MergesKeepTheCellApartFromAHolderThatChanges)
{
    const QString Later = QStringLiteral("C&amp;D 公司（中国）");
    struct Step {
        const char *name;
        Registration sighted;
        std::optional<QString> cell;
        std::optional<QString> holder;
        bool keptOnce;
        // A search of the listed cell's text alone, and whether it finds the registration.
        QString cellText;
        bool cellFound;
    };
    const char *const number = "2013SR0000001";
    const std::vector<Step> steps {
        { "cell and holder the same", Made(number, Xinghe, QStringLiteral("物流"), Xinghe, "2024-05-01T00:00:00Z"),
            Xinghe, Xinghe, true, Xinghe, true },
        { "holder changes, no cell", Made(number, std::nullopt, QStringLiteral("物流"), Yuntu, "2024-05-02T00:00:00Z"),
            Xinghe, Yuntu, false, QStringLiteral("星河数据"), true },
        { "holder back", Made(number, std::nullopt, QStringLiteral("物流"), Xinghe, "2024-05-03T00:00:00Z"), Xinghe,
            Xinghe, true, Xinghe, true },
        { "another cell, no holder", Made(number, Huayu, QStringLiteral("物流"), std::nullopt, "2024-05-04T00:00:00Z"),
            Huayu, Xinghe, false, QStringLiteral("华宇网络"), true },
        { "the holder as the cell", Made(number, Xinghe, QStringLiteral("物流"), std::nullopt, "2024-05-05T00:00:00Z"),
            Xinghe, Xinghe, true, QStringLiteral("华宇网络"), false },
        { "an earlier sighting loses", Made(number, Huayu, QStringLiteral("物流"), Yuntu, "2024-04-01T00:00:00Z"),
            Xinghe, Xinghe, true, QStringLiteral("云图软件"), false },
        { "both with references", Made(number, AmpersandRecorded, QStringLiteral("物流"), AmpersandRecorded,
                                      "2024-05-06T00:00:00Z"),
            AmpersandRecorded, AmpersandRecorded, true, AmpersandAsRead, true },
        { "holder changes, the cell keeps its reading",
            Made(number, std::nullopt, QStringLiteral("物流"), Later, "2024-05-07T00:00:00Z"), AmpersandRecorded, Later,
            false, QStringLiteral("A&B 软件"), true },
        { "a new cell and holder, the same", Made(number, Tiancheng, QStringLiteral("物流"), Tiancheng,
                                                 "2024-05-08T00:00:00Z"),
            Tiancheng, Tiancheng, true, QStringLiteral("A&B"), false },
    };
    LocalRegisterFolder folder;
    const QString path = folder.Path();
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        ImportLines(path, RegistrationJsonLine(step.sighted));
        LocalRegister localRegister(path, LocalRegisterAccess::Record);
        std::vector<Registration> found;
        localRegister.Search({}, [&](const Registration &registration) { found.push_back(registration); });
        ASSERT_EQ(found.size(), 1U);
        EXPECT_EQ(found.front().cell, step.cell);
        EXPECT_EQ(DetailOf(found.front().details, Detail::HolderWithNationality), step.holder);
        EXPECT_EQ(KeptOnce(path), step.keptOnce ? QStringList { number } : QStringList());
        EXPECT_EQ(IntegerOf(path, "SELECT coalesce(cell_read, '') <> '' FROM registrations"),
            !step.keptOnce && step.cell && step.cell->contains(u'&'));
        EXPECT_EQ(Numbers(localRegister, { .text = step.cellText }).size(), step.cellFound ? 1U : 0U);
        EXPECT_EQ(IndexEntries(path), IndexMadeAnew(path));
        // A page's sighting of the same goes through the same merge: the same registration again.
        localRegister.Record(
            HolderLookupPage { ServiceBase, step.sighted.lastSeen.addSecs(-1), QStringLiteral("any"), 1,
                { { QString::fromLatin1(number), step.sighted.details } } });
        EXPECT_EQ(KeptOnce(path), step.keptOnce ? QStringList { number } : QStringList());
    }
    EXPECT_EQ(CheckLocalRegister(path, [](qint64) {}).problems, QStringList());
}

} // namespace

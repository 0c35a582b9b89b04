// search against the local register that range and holder runs recorded from the register
// simulator: every criterion, the formats, no match, and -o FILE.
#include "cli/SearchCommand.h"

#include "base/CodePage.h"
#include "cli/CliRunner.h"
#include "records/LocalRegister.h"
#include "records/LocalRegisterFile.h"
#include "records/LocalRegister.h"
#include "records/RegistrationLines.h"
#include "records/Sqlite.h"
#include "records/Version2Register.h"
#include "scans/OutputWriter.h"
#include "store/ResultExport.h"
#include "store/WorkbookReader.h"
#include "support/QtPrinters.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace
{

const QString Northwind = QStringLiteral("Northwind Software Co., Ltd.");

QString Text(const std::string &text)
{
    return QString::fromStdString(text);
}

// The registration numbers of JSON lines, in their order.
QStringList Numbers(const QByteArray &jsonLines)
{
    QStringList numbers;
    for (const QByteArray &line : jsonLines.split('\n'))
        if (!line.isEmpty())
            numbers << ParseRegistrationJsonLine(line).number;
    return numbers;
}

class SearchCommandTest : public CliRunner
{
protected:
    void SetUp() override
    {
        // Numbers 60560..60575 through the range scan (their listed cells and details), and every
        // registration of Northwind through its holder lookup.
        ASSERT_EQ(Run({ "range", "2013SR0", "60560", "60575", "--all", "-q" }), ExitStatus::Done)
            << errors.toStdString();
        ASSERT_EQ(Run({ "holder", Northwind, "--all-pages" }), ExitStatus::Done) << errors.toStdString();
        for (const auto &registration : SimulatedRegister())
            if (Text(registration.holder).contains(Northwind)
                || (registration.number >= "2013SR0060560" && registration.number <= "2013SR0060575"))
                recorded.push_back(&registration);
        std::sort(recorded.begin(), recorded.end(), [](auto *a, auto *b) { return a->number < b->number; });
    }

    QStringList Expected(const std::function<bool(const RegisterSim::Registration &)> &meets) const
    {
        QStringList numbers;
        for (const auto *registration : recorded)
            if (meets(*registration))
                numbers << Text(registration->number);
        return numbers;
    }

    QStringList Search(const QStringList &arguments)
    {
        EXPECT_EQ(Run(QStringList { "search" } << arguments << "--format"
                                               << "jsonl"),
            ExitStatus::Done)
            << errors.toStdString();
        return Numbers(output);
    }

    // A register of more registrations than one piece of output holds, imported from JSON lines:
    // the numbers 2020SR0000001 on, with a cell in two of three and details that csv quotes.
    QStringList ImportManyRegistrations(const QString &registerPath, int count)
    {
        QByteArray lines;
        QStringList numbers;
        for (int place = 1; place <= count; ++place) {
            Registration registration;
            registration.number = QStringLiteral("2020SR%1").arg(place, 7, 10, QLatin1Char('0'));
            if (place % 3 != 0)
                registration.cell = QStringLiteral("北京第%1软件有限公司（中国）").arg(place);
            DetailOf(registration.details, Detail::FullName) = QStringLiteral("\"数据\", 管理系统 %1").arg(place);
            DetailOf(registration.details, Detail::HolderWithNationality)
                = QStringLiteral("北京第%1软件有限公司（中国）").arg(place);
            registration.firstSeen = QDateTime::fromSecsSinceEpoch(1714552200 + place, Qt::UTC);
            registration.lastSeen = registration.firstSeen.addDays(place % 30);
            lines += RegistrationJsonLine(registration);
            numbers << registration.number;
        }
        const QString linesPath = registerPath + QStringLiteral(".jsonl");
        EXPECT_TRUE(TestFiles::Write(linesPath, lines));
        EXPECT_EQ(Run({ "register", "import", linesPath, "--register", registerPath }), ExitStatus::Done)
            << errors.toStdString();
        return numbers;
    }

    std::vector<const RegisterSim::Registration *> recorded;
};

TEST_F(SearchCommandTest, ScanRecordedThenSearchedByEachCriterion)
{
    struct Case {
        const char *name;
        QStringList arguments;
        std::function<bool(const RegisterSim::Registration &)> meets;
    };
    const auto anyText = [](const QString &part) {
        return [part](const RegisterSim::Registration &r) {
            return Text(r.fullName).contains(part, Qt::CaseInsensitive)
                || Text(r.shortName).contains(part, Qt::CaseInsensitive)
                || Text(r.HolderWithNationality()).contains(part, Qt::CaseInsensitive);
        };
    };
    const QString software = Text(SimulatedRegistration(QStringLiteral("2013SR0060565"))->fullName);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString laterToday = now.addSecs(3600).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
    const QString earlierElsewhere
        = now.addSecs(-3600).toOffsetFromUtc(-11 * 3600).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss-11:00"));
    const Case cases[] = {
        { "every registration", {}, [](const auto &) { return true; } },
        { "TEXT in the holder", { "北京" }, anyText(QStringLiteral("北京")) },
        { "TEXT in Latin letters of either case", { "NORTHWIND" }, anyText(QStringLiteral("Northwind")) },
        { "--holder", { "--holder", "北京" },
            [](const auto &r) { return Text(r.HolderWithNationality()).contains(QStringLiteral("北京")); } },
        { "--software", { "--software", software },
            [&](const auto &r) {
                return Text(r.fullName).contains(software) || Text(r.shortName).contains(software);
            } },
        { "--number prefix", { "--number", "2013SR006056" },
            [](const auto &r) { return Text(r.number).startsWith(QStringLiteral("2013SR006056")); } },
        { "--number is a prefix, not a part", { "--number", "006056" }, [](const auto &) { return false; } },
        { "--seen-since a past date", { "--seen-since", "2000-01-01" }, [](const auto &) { return true; } },
        { "--seen-since a future time", { "--seen-since", "2999-01-01T00:00:00Z" },
            [](const auto &) { return false; } },
        // Later today, with its offset: the time of day counts, not only its date.
        { "--seen-since later today", { "--seen-since", laterToday }, [](const auto &) { return false; } },
        { "--seen-since earlier, at another offset", { "--seen-since", earlierElsewhere },
            [](const auto &) { return true; } },
        { "criteria together", { "北京", "--number", "2013SR00605" },
            [&](const auto &r) {
                return anyText(QStringLiteral("北京"))(r) && Text(r.number).startsWith(QStringLiteral("2013SR00605"));
            } },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const QStringList expected = Expected(row.meets);
        EXPECT_EQ(Search(row.arguments), expected);
    }
    // The criteria must select: neither all nor none of the registrations.
    EXPECT_LT(Expected(anyText(QStringLiteral("北京"))).size(), qsizetype(recorded.size()));
    EXPECT_GT(Expected(anyText(QStringLiteral("北京"))).size(), 0);
}

// --seen-since is ISO 8601 or refused: no text after the date, no time without its offset.
TEST_F(SearchCommandTest, SeenSinceRefusesWhatIsNotIso8601)
{
    for (const char *text : { "2027-01-01xyz", "2027-01-01T23:59:00", "2027-01-01T23:59:00Zjunk", "1.1.2027" }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Run({ "search", "--seen-since", text }), ExitStatus::Usage);
        EXPECT_TRUE(errors.contains(QStringLiteral("--seen-since takes an ISO 8601 date"))) << errors.toStdString();
        EXPECT_TRUE(output.isEmpty());
    }
}

// What the register holds of a holder's registrations is the holder lookup's own output: the
// report byte for byte, and the holder csv's columns followed by the listed entry and the times.
TEST_F(SearchCommandTest, TextAndCsvAreTheHolderOutputs)
{
    ASSERT_EQ(Run({ "holder", Northwind, "--all-pages" }), ExitStatus::Done);
    const QByteArray report = output;
    ASSERT_EQ(Run({ "holder", Northwind, "--all-pages", "--format", "csv" }), ExitStatus::Done);
    const QList<QByteArray> holderRows = output.split('\n');

    EXPECT_EQ(Run({ "search", "--holder", Northwind }), ExitStatus::Done);
    EXPECT_EQ(output, report);
    EXPECT_EQ(Run({ "search", "--holder", Northwind, "--format", "csv" }), ExitStatus::Done);
    const QList<QByteArray> rows = output.split('\n');
    ASSERT_EQ(rows.size(), holderRows.size());
    const QRegularExpression times(
        QStringLiteral("^,,\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ,\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ\\r$"));
    EXPECT_TRUE(rows[0].startsWith(holderRows[0].chopped(1) + ","));
    EXPECT_TRUE(rows[0].endsWith(",列出项,首次读到,最后读到\r"));
    for (qsizetype row = 1; row + 1 < rows.size(); ++row) {
        EXPECT_TRUE(rows[row].startsWith(holderRows[row].chopped(1) + ",")) << rows[row].toStdString();
        // The holder lookup lists no cell of a number lookup: that column is empty, the times follow.
        EXPECT_TRUE(QString::fromUtf8(rows[row].sliced(holderRows[row].size() - 1)).contains(times))
            << rows[row].toStdString();
    }
}

TEST_F(SearchCommandTest, NoMatchWritesNothingButTheCsvHeader)
{
    const QByteArray header
        = "\xEF\xBB\xBF登记号,分类号,软件全称,软件简称,版本号,著作权人（国籍）,首次发表日期,登记日期,"
          "列出项,首次读到,最后读到\r\n";
    struct Case {
        const char *format;
        QByteArray bytes;
    };
    for (const Case &row : { Case { "csv", header }, Case { "text", {} }, Case { "jsonl", {} } }) {
        SCOPED_TRACE(row.format);
        EXPECT_EQ(Run({ "search", "no such text", "--format", row.format }), ExitStatus::Done);
        EXPECT_EQ(output, row.bytes);
        EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
        EXPECT_TRUE(addresses.isEmpty());
    }
}

// -o FILE gets the bytes standard output gets; a search asks the register service nothing.
TEST_F(SearchCommandTest, OutputFileHoldsWhatStandardOutputGets)
{
    for (const char *format : { "text", "csv", "jsonl" }) {
        SCOPED_TRACE(format);
        ASSERT_EQ(Run({ "search", "北京", "--format", format }), ExitStatus::Done);
        const QByteArray written = output;
        ASSERT_FALSE(written.isEmpty());
        ASSERT_EQ(Run({ "search", "北京", "--format", format, "-o", Path("found") }), ExitStatus::Done);
        EXPECT_EQ(TestFiles::Contents(Path("found")), written);
        EXPECT_TRUE(output.isEmpty());
        EXPECT_TRUE(addresses.isEmpty());
    }
}

// From the registration number given on, the register cannot read its registrations, as when a
// page of its file is damaged: the table is read through a view whose cell SQLite fails to compute
// for them, and the rows before come out first.
void FailReadingFrom(const QString &registerPath, const QString &number)
{
    const QString sql = QStringLiteral(
        "ALTER TABLE registrations RENAME TO registrations_read; "
        "CREATE VIEW registrations AS SELECT id, number, CASE WHEN number >= '%1' THEN json(number) ELSE cell END "
        "AS cell, classification, full_name, short_name, version, holder_with_nationality, first_published, "
        "registered, first_seen, last_seen, cell_read, full_name_read, short_name_read, holder_read "
        "FROM registrations_read")
                            .arg(number);
    OpenLocalRegisterFile(registerPath, LocalRegisterAccess::Record, FileStorage {})->Execute(sql.toUtf8().constData());
}

// Registrations of every kind of listed cell: the holder detail again, another text, none, and the
// holder again with character references; a few without a holder.
std::vector<Registration> CellKinds(int count)
{
    std::vector<Registration> registrations;
    for (int place = 1; place <= count; ++place) {
        Registration registration;
        registration.number = QStringLiteral("2020SR%1").arg(place, 7, 10, QLatin1Char('0'));
        QString holder = QStringLiteral("北京第%1软件有限公司（中国）").arg(place);
        if (place % 4 == 3)
            holder = QStringLiteral("&quot;北京&quot;第%1软件 &amp; 数据（中国）").arg(place);
        const std::optional<QString> cells[] = { holder, QStringLiteral("上海第%1数据有限公司（中国）").arg(place),
            std::nullopt, holder };
        registration.cell = cells[place % 4];
        DetailOf(registration.details, Detail::FullName) = QStringLiteral("\"数据\", 管理系统 %1").arg(place);
        if (place % 7 != 0)
            DetailOf(registration.details, Detail::HolderWithNationality) = holder;
        registration.firstSeen = QDateTime::fromSecsSinceEpoch(1714552200 + place, Qt::UTC);
        registration.lastSeen = registration.firstSeen.addDays(place % 30);
        registrations.push_back(registration);
    }
    return registrations;
}

// A register of version 2 that a search opens for writing is brought to version 3, and writes in
// every format the bytes that the register of version 2 gave: searched through the text index, its
// runs, the table and the number index, by one reader and by several. So it does once the same
// registrations imported again have each cell equal to its holder kept once.
TEST_F(SearchCommandTest, RegisterOfVersion2WritesTheSameBytesOnceMigrated)
{
    const QString path = Path(QStringLiteral("version2.sqlite3"));
    const std::vector<Registration> registrations = CellKinds(4000);
    WriteVersion2Register(path, registrations);
    const std::vector<std::pair<SearchCriteria, QStringList>> searches {
        { {}, {} },
        { { .text = QStringLiteral("北京") }, { QStringLiteral("北京") } },
        { { .text = QStringLiteral("有限公司") }, { QStringLiteral("有限公司") } },
        { { .text = QStringLiteral("\"北京\"第1") }, { QStringLiteral("\"北京\"第1") } },
        { { .holder = QStringLiteral("数据") }, { QStringLiteral("--holder"), QStringLiteral("数据") } },
        { { .holder = QStringLiteral("& 数据") }, { QStringLiteral("--holder"), QStringLiteral("& 数据") } },
        { { .software = QStringLiteral("管理系统 12") }, { QStringLiteral("--software"), QStringLiteral("管理系统 12") } },
        { { .numberPrefix = QStringLiteral("2020SR00011") }, { QStringLiteral("--number"), QStringLiteral("2020SR00011") } },
    };
    const std::pair<const char *, OutputFormat> formats[]
        = { { "text", OutputFormat::Text }, { "csv", OutputFormat::Csv }, { "jsonl", OutputFormat::Jsonl } };
    std::vector<QByteArray> before;
    {
        LocalRegister readOnly(path, LocalRegisterAccess::Search, FileStorage { .readOnly = true });
        for (const auto &[criteria, arguments] : searches)
            for (const auto &[name, format] : formats) {
                QByteArray bytes;
                OutputWriter writer(format, OutputColumns::Search, CodePage::Gbk,
                    [&](const OutputDocument &piece) { bytes += piece.bytes; }, OutputWriter::PieceText::NotWanted);
                readOnly.SearchRows(criteria, [&](const RegistrationRowView &row) { writer.Add(row); });
                writer.Finish();
                before.push_back(bytes);
            }
    }
    EXPECT_EQ(SqliteDatabase(path, SQLITE_OPEN_READONLY).IntegerOf("PRAGMA user_version"), 2);
    EXPECT_EQ(Numbers(before.at(2)).size(), registrations.size());
    const auto keptOnce = [&] {
        return SqliteDatabase(path, SQLITE_OPEN_READONLY)
            .IntegerOf("SELECT count(*) FROM registrations WHERE cell IS NULL AND cell_read = ''");
    };
    QByteArray lines;
    for (const Registration &registration : registrations)
        lines += RegistrationJsonLine(registration);
    const QString linesPath = Path(QStringLiteral("again.jsonl"));
    ASSERT_TRUE(TestFiles::Write(linesPath, lines));
    for (const bool importedAgain : { false, true }) {
        if (importedAgain) {
            ASSERT_EQ(Run({ "register", "import", linesPath, "--register", path }), ExitStatus::Done)
                << errors.toStdString();
            EXPECT_EQ(keptOnce(), 1715);
        }
        auto expected = before.begin();
        for (const auto &[criteria, arguments] : searches)
            for (const auto &[name, format] : formats) {
                SCOPED_TRACE(arguments.join(u' ').toStdString() + ' ' + name + (importedAgain ? " again" : ""));
                ASSERT_EQ(Run(QStringList { "search", "--register", path, "--format", QString::fromLatin1(name) }
                              << arguments),
                    ExitStatus::Done)
                    << errors.toStdString();
                EXPECT_EQ(output, *expected++);
            }
        if (!importedAgain) {
            EXPECT_EQ(keptOnce(), 0);
        }
    }
    EXPECT_EQ(SqliteDatabase(path, SQLITE_OPEN_READONLY).IntegerOf("PRAGMA user_version"), 3);
}

// A search of many registrations is written to -o FILE in pieces as they are read: the file is the
// bytes standard output gets, in every format, and it takes the old file's place within the
// replacement that a second request to stop waits for.
TEST_F(SearchCommandTest, OutputFileOfManyRegistrationsIsStandardOutputsBytes)
{
    const QString many = Path("many.sqlite3");
    ASSERT_EQ(ImportManyRegistrations(many, 1000).size(), 1000);
    for (const char *format : { "text", "csv", "jsonl" }) {
        SCOPED_TRACE(format);
        ASSERT_EQ(Run({ "search", "--register", many, "--format", format }), ExitStatus::Done);
        const QByteArray written = output;
        const QString name = QStringLiteral("found.") + QLatin1String(format);
        ASSERT_EQ(Run({ "search", "--register", many, "--format", format, "-o", Path(name) }), ExitStatus::Done)
            << errors.toStdString();
        EXPECT_EQ(TestFiles::Contents(Path(name)), written);
        EXPECT_TRUE(output.isEmpty());
        EXPECT_EQ(madeWhileHeld, QStringList { name });

        ASSERT_TRUE(TestFiles::Write(Path(name), QByteArray("an earlier search\r\n").repeated(10000)));
        ASSERT_EQ(Run({ "search", "--register", many, "--format", format, "-o", Path(name) }), ExitStatus::Done);
        EXPECT_EQ(TestFiles::Contents(Path(name)), written);
    }
    EXPECT_EQ(Numbers(TestFiles::Contents(Path("found.jsonl"))).size(), 1000);
}

// A search of more registrations than the register's own connection reads first, read by several
// connections at once and its rows formatted on their threads, writes in every format the bytes of
// its registrations written one by one, to standard output and to -o FILE.
TEST_F(SearchCommandTest, SearchReadByManyConnectionsWritesItsRegistrationsOneByOne)
{
    const QString many = Path("many.sqlite3");
    ASSERT_EQ(ImportManyRegistrations(many, 9000).size(), 9000);
    const SearchCriteria criteria { .holder = QStringLiteral("软件有限") };
    std::vector<Registration> registrations;
    LocalRegister(many, LocalRegisterAccess::Search).Search(criteria, [&](const Registration &registration) {
        registrations.push_back(registration);
    });
    ASSERT_EQ(registrations.size(), 9000U);
    for (const auto &[name, format] :
        { std::pair { "text", OutputFormat::Text }, { "csv", OutputFormat::Csv }, { "jsonl", OutputFormat::Jsonl } }) {
        SCOPED_TRACE(name);
        QByteArray expected;
        OutputWriter writer(format, OutputColumns::Search, CodePage::Gbk,
            [&](const OutputDocument &piece) { expected += piece.bytes; });
        for (const Registration &registration : registrations)
            writer.Add(registration);
        writer.Finish();
        ASSERT_EQ(
            Run({ "search", "--register", many, "--holder", criteria.holder, "--format", name }), ExitStatus::Done)
            << errors.toStdString();
        EXPECT_EQ(output, expected);
        const QString file = QStringLiteral("found.") + QLatin1String(name);
        ASSERT_EQ(
            Run({ "search", "--register", many, "--holder", criteria.holder, "--format", name, "-o", Path(file) }),
            ExitStatus::Done)
            << errors.toStdString();
        EXPECT_EQ(TestFiles::Contents(Path(file)), expected);
    }
}

// A search that fails part way, after standard output has had its first registrations, leaves
// -o FILE as it was, or absent, and nothing beside it.
TEST_F(SearchCommandTest, SearchFailingPartWayLeavesTheFileAsItWas)
{
    const QString many = Path("many.sqlite3");
    const QStringList numbers = ImportManyRegistrations(many, 1000);
    FailReadingFrom(many, numbers.at(700));
    EXPECT_EQ(Run({ "search", "--register", many, "--format", "jsonl" }), ExitStatus::Failure);
    const QStringList before = Numbers(output);
    ASSERT_FALSE(before.isEmpty()) << "the search failed before its first piece";
    EXPECT_EQ(before, numbers.first(before.size()));
    EXPECT_LE(before.size(), 700);
    EXPECT_TRUE(errors.contains(QStringLiteral("malformed JSON"))) << errors.toStdString();

    const QByteArray good("an earlier search\r\n");
    ASSERT_TRUE(TestFiles::Write(Path("found"), good));
    const QStringList entries = Entries();
    for (const char *format : { "text", "csv", "jsonl", "xlsx" }) {
        SCOPED_TRACE(format);
        for (const QString &name : { QStringLiteral("found"), QStringLiteral("new") }) {
            EXPECT_EQ(Run({ "search", "--register", many, "--format", format, "-o", Path(name) }), ExitStatus::Failure);
            EXPECT_TRUE(errors.contains(QStringLiteral("malformed JSON"))) << errors.toStdString();
            EXPECT_TRUE(output.isEmpty());
        }
        EXPECT_EQ(TestFiles::Contents(Path("found")), good);
        EXPECT_EQ(Entries(), entries);
    }
}

// A search read by several connections whose row cannot be read in a reader's run (past the rows
// the register's own connection reads first) fails with SQLite's message: what standard output had
// before is the registrations before that row, in their order, and -o FILE stays as it was.
TEST_F(SearchCommandTest, SearchFailingInAReadersRunWritesNothingAfterIt)
{
    const QString many = Path("many.sqlite3");
    const QStringList numbers = ImportManyRegistrations(many, 9000);
    FailReadingFrom(many, numbers.at(6000));
    const QStringList search { "search", "--register", many, "--holder", QStringLiteral("软件有限"), "--format" };
    EXPECT_EQ(Run(QStringList(search) << "jsonl"), ExitStatus::Failure);
    const QStringList before = Numbers(output);
    EXPECT_GE(before.size(), 2048) << "the search failed before the readers' runs";
    EXPECT_LE(before.size(), 6000);
    EXPECT_EQ(before, numbers.first(before.size()));
    EXPECT_TRUE(errors.contains(QStringLiteral("malformed JSON"))) << errors.toStdString();

    const QByteArray good("an earlier search\r\n");
    ASSERT_TRUE(TestFiles::Write(Path("found"), good));
    for (const char *format : { "text", "csv", "jsonl" }) {
        SCOPED_TRACE(format);
        EXPECT_EQ(Run(QStringList(search) << format << "-o" << Path("found")), ExitStatus::Failure);
        EXPECT_TRUE(errors.contains(QStringLiteral("malformed JSON"))) << errors.toStdString();
        EXPECT_EQ(TestFiles::Contents(Path("found")), good);
    }
}

// A workbook of more registrations than one piece of csv holds has csv's rows, the fields that csv
// quotes (a comma, a quotation mark) as they are.
TEST_F(SearchCommandTest, WorkbookOfManyRegistrationsHoldsTheCsvRows)
{
    if (const std::optional<QString> missing = WorkbookReader::Missing())
        GTEST_SKIP() << missing->toStdString();
    const QString many = Path("many.sqlite3");
    ASSERT_EQ(ImportManyRegistrations(many, 1000).size(), 1000);
    for (const char *name : { "found.csv", "found.xlsx" })
        ASSERT_EQ(Run({ "search", "--register", many, "--format", QString(name).section(u'.', 1), "-o", Path(name) }),
            ExitStatus::Done)
            << errors.toStdString();
    const QList<QStringList> rows = WorkbookReader::Read(Path("found.csv")).Values();
    ASSERT_EQ(rows.size(), 1001);
    EXPECT_TRUE(rows.at(1).join(u'|').contains(QStringLiteral("\"数据\", 管理系统 1|")));
    EXPECT_EQ(WorkbookReader::Read(Path("found.xlsx")).Values(), rows);
}

TEST_F(SearchCommandTest, MissingRegisterIsAFailure)
{
    EXPECT_EQ(Run({ "search", "--register", Path("none.sqlite3") }), ExitStatus::Failure);
    EXPECT_TRUE(errors.contains(QStringLiteral("There is no local register at"))) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(Path("none.sqlite3")));
}

} // namespace

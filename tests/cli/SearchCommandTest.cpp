// search against the local register that range and holder runs recorded from the register
// simulator: every criterion, the formats, no match, and -o FILE.
#include "cli/SearchCommand.h"

#include "cli/CliRunner.h"
#include "records/RegistrationLines.h"
#include "store/ResultExport.h"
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

    QStringList Search(QStringList arguments)
    {
        EXPECT_EQ(Run(QStringList { "search" } << arguments << "--format"
                                               << "jsonl"),
            ExitStatus::Done)
            << errors.toStdString();
        return Numbers(output);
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

TEST_F(SearchCommandTest, MissingRegisterIsAFailure)
{
    EXPECT_EQ(Run({ "search", "--register", Path("none.sqlite3") }), ExitStatus::Failure);
    EXPECT_TRUE(errors.contains(QStringLiteral("There is no local register at"))) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(Path("none.sqlite3")));
}

} // namespace

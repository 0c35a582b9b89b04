// --format xlsx of each command against the register simulator: the workbook holds exactly the rows
// of the same command's csv, in text cells, under a bold frozen header.
#include "cli/CliRun.h"
#include "cli/CliRunner.h"
#include "store/WorkbookReader.h"

#include <gtest/gtest.h>

namespace
{

const QString Northwind = QStringLiteral("Northwind Software Co., Ltd.");

class WorkbookOutputTest : public CliRunner
{
protected:
    void SetUp() override
    {
        if (const std::optional<QString> missing = WorkbookReader::Missing())
            GTEST_SKIP() << missing->toStdString();
    }

    // The command's output in the format, written to -o FILE and read back.
    WorkbookReader::Workbook Written(const QStringList &command, const QString &format)
    {
        const QString path = Path(QStringLiteral("out.") + format);
        EXPECT_EQ(Run(command + QStringList { "--format", format, "-o", path }), ExitStatus::Done)
            << errors.toStdString();
        EXPECT_TRUE(output.isEmpty());
        return WorkbookReader::Read(path);
    }
};

TEST_F(WorkbookOutputTest, WorkbookHoldsTheCsvRowsInTextCells)
{
    struct Case {
        const char *name;
        QStringList command;
    };
    // The scans go first: they record into the local register what the searches then find.
    const Case cases[] = {
        { "RangeScanOfEveryListedEntry", { "range", "2013SR0", "60560", "60575", "--all", "-q" } },
        { "RangeScanOfTheKeptEntries", { "range", "2013SR0", "60560", "60575", "-q" } },
        { "HolderPages", { "holder", Northwind, "--all-pages" } },
        { "SearchOfAnyText", { "search", "北京" } },
        { "SearchOfAHolder", { "search", "--holder", Northwind } },
        { "SearchWithoutMatch", { "search", "no such text" } },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const QList<QStringList> csvRows = Written(row.command, QStringLiteral("csv")).Values();
        const WorkbookReader::Workbook workbook = Written(row.command, QStringLiteral("xlsx"));
        ASSERT_FALSE(csvRows.isEmpty());
        EXPECT_EQ(workbook.Values(), csvRows);
        for (const QString &type : workbook.xmlTypes)
            EXPECT_EQ(type, "inlineStr");
        EXPECT_FALSE(workbook.rows.isEmpty() || workbook.rows.front().isEmpty() || !workbook.rows.front().front().bold);
        EXPECT_EQ(workbook.frozenAt, "A2");
        EXPECT_EQ(Entries(), (QStringList { "out.csv", "out.xlsx" }));
    }
    // The rows must hold registrations, Chinese among them, for the comparison to mean anything.
    EXPECT_GT(Written(cases[3].command, QStringLiteral("xlsx")).rows.size(), 2);
    EXPECT_TRUE(Written(cases[3].command, QStringLiteral("xlsx")).Values().back().join(u',').contains(u'北'));
}

} // namespace

#include "store/WorkbookExport.h"

#include "base/files/WriteBarriers.h"
#include "store/WorkbookReader.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>

namespace
{

const QByteArray OldContents = QByteArray("an earlier workbook, longer than any new one\r\n").repeated(2000);

const QStringList Header { "登记号", "分类号", "软件全称", "首次发表日期", "登记日期" };

// Texts a spreadsheet program would read as something else if they were not text cells: long
// numbers, numbers with leading zeros, dates, a formula, a sign.
const QList<QStringList> Rows {
    { "2013SR060560", "30100-0000", "北京数据管理系统（中国）V1.0", "2013-01-05", "2013-05-20" },
    { "201300000000012", "000123", "=1+2", "2013/5/20", "-5" },
    { "1E5", "", "@SUM(A1)", "20130520", "2013年5月20日" },
};

// The system's temporary folder of a test: libxlsxwriter's row files and the workbook's scratch
// folder go there, so that a test sees whether they are left behind.
class TemporaryFolderOfTheTest
{
public:
    TemporaryFolderOfTheTest()
        : m_saved { qgetenv("TMPDIR"), qgetenv("TMP"), qgetenv("TEMP") }
    {
        for (const char *name : { "TMPDIR", "TMP", "TEMP" })
            qputenv(name, QFile::encodeName(m_folder.path()));
    }
    ~TemporaryFolderOfTheTest()
    {
        const char *names[] = { "TMPDIR", "TMP", "TEMP" };
        for (int place = 0; place < 3; ++place)
            m_saved[place].isNull() ? qunsetenv(names[place]) : qputenv(names[place], m_saved[place]);
    }
    QStringList Entries() const
    {
        return QDir(m_folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
    }

private:
    QTemporaryDir m_folder;
    QByteArray m_saved[3];
};

class WorkbookExportTest : public ::testing::Test
{
protected:
    QString PathOf(const QString &name) const { return m_folder.filePath(name); }

    QStringList FolderEntries() const
    {
        return QDir(m_folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
    }

    static void Write(const QString &path, const QList<QStringList> &rows)
    {
        WriteWorkbookFile(path, Header, [&rows](WorkbookRows &workbook) {
            for (const QStringList &row : rows)
                workbook.Add(row);
        });
    }

    void SetUp() override
    {
        if (const std::optional<QString> missing = WorkbookReader::Missing())
            m_readerMissing = *missing;
    }

    QTemporaryDir m_folder;
    TemporaryFolderOfTheTest m_temporaryFolder;
    QString m_readerMissing;
};

TEST(DisplayWidthTest, WideCharactersCountTwo)
{
    struct Case {
        const char *name;
        QString text;
        int width;
    };
    const Case cases[] = {
        { "Empty", "", 0 },
        { "Ascii", "2013SR060560", 12 },
        { "Chinese", "北京", 4 },
        { "FullwidthParentheses", "（中国）", 8 },
        { "BeyondTheBasicPlane", "𠀀a", 3 },
        { "HalfwidthKatakana", "ｱ", 1 },
        { "Hangul", "한", 2 },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DisplayWidth(row.text), row.width);
    }
}

// Every value comes back as the text it was, in a string cell of the text number format; the header
// alone is bold, and the pane below it scrolls.
TEST_F(WorkbookExportTest, CellsAreTextAsGivenUnderABoldFrozenHeader)
{
    if (!m_readerMissing.isEmpty())
        GTEST_SKIP() << m_readerMissing.toStdString();
    const QString path = PathOf("result.xlsx");
    Write(path, Rows);
    const WorkbookReader::Workbook workbook = WorkbookReader::Read(path);
    EXPECT_EQ(workbook.Values(), QList<QStringList> { Header } + Rows);
    ASSERT_EQ(workbook.rows.size(), Rows.size() + 1);
    for (qsizetype row = 0; row < workbook.rows.size(); ++row) {
        for (const WorkbookReader::Cell &cell : workbook.rows.at(row)) {
            SCOPED_TRACE(cell.value.toStdString());
            EXPECT_EQ(cell.type, cell.value.isEmpty() ? "n" : "s");
            EXPECT_EQ(cell.bold, row == 0);
            EXPECT_EQ(cell.numberFormat, "@");
        }
    }
    // In the XML, every cell with a value is an inline string (or a shared one): none is a number.
    EXPECT_EQ(workbook.xmlTypes.size(), (Rows.size() + 1) * Header.size() - 1);
    for (const QString &type : workbook.xmlTypes)
        EXPECT_TRUE(type == "inlineStr" || type == "s") << type.toStdString();
    EXPECT_EQ(workbook.frozenAt, "A2");
    EXPECT_EQ(FolderEntries(), QStringList { "result.xlsx" });
    EXPECT_EQ(m_temporaryFolder.Entries(), QStringList());
}

// A column is as wide as its widest text, a Chinese character counting two, within bounds.
TEST_F(WorkbookExportTest, ColumnsAreSizedToTheirText)
{
    if (!m_readerMissing.isEmpty())
        GTEST_SKIP() << m_readerMissing.toStdString();
    const QString path = PathOf("widths.xlsx");
    Write(path, { { "x", "abcdefghij", "北京北京北京北京北京", QString(200, u'a'), "" } });
    const QList<double> widths = WorkbookReader::Read(path).widths;
    // The file keeps a width with the cell's padding (0.71 of a "0" in Excel's default font).
    const double expected[] = { DisplayWidth(Header[0]) + 2.0, 12, 22, 60, DisplayWidth(Header[4]) + 2.0 };
    ASSERT_EQ(widths.size(), std::size(expected));
    for (qsizetype column = 0; column < widths.size(); ++column) {
        SCOPED_TRACE(column);
        EXPECT_NEAR(widths[column], expected[column] + 0.71, 0.01);
    }
}

// Rows beyond what libxlsxwriter keeps in memory at once all arrive, in order; a workbook of no
// rows is its header.
TEST_F(WorkbookExportTest, EveryRowOfALargeOrEmptyExportIsRead)
{
    if (!m_readerMissing.isEmpty())
        GTEST_SKIP() << m_readerMissing.toStdString();
    QList<QStringList> many;
    for (int place = 1; place <= 5000; ++place)
        many.append({ QStringLiteral("2020SR%1").arg(place, 7, 10, QLatin1Char('0')), "30100-0000",
            QStringLiteral("北京第%1软件").arg(place), "2020-01-01", "2020-02-02" });
    for (const QList<QStringList> &rows : { many, QList<QStringList>() }) {
        SCOPED_TRACE(rows.size());
        const QString path = PathOf("rows.xlsx");
        Write(path, rows);
        EXPECT_EQ(WorkbookReader::Read(path).Values(), QList<QStringList> { Header } + rows);
    }
    EXPECT_EQ(m_temporaryFolder.Entries(), QStringList());
}

// Whatever fails, the earlier workbook keeps its bytes, nothing is left beside it or in the
// temporary folder, and the error says why.
TEST_F(WorkbookExportTest, FailedExportKeepsTheOldFile)
{
    struct Case {
        const char *name;
        std::function<QString()> write;
        QString message;
    };
    const QString path = PathOf("result.xlsx");
    const Case cases[] = {
        { "CellLongerThanExcelTakes",
            [&] {
                Write(path, { { "x", QString(40000, u'a') } });
                return QString();
            },
            "Cannot write the workbook: String exceeds Excel's limit of 32,767 characters." },
        { "RowsThatFailPartWay",
            [&] {
                WriteWorkbookFile(path, Header, [](WorkbookRows &rows) {
                    rows.Add(Rows[0]);
                    throw TallimarError("the search failed");
                });
                return QString();
            },
            "the search failed" },
        { "FolderThatTakesNoFiles",
            [&] {
                const WriteBarriers::UnwritableFolder barrier(m_folder.path());
                if (!barrier.Holds())
                    return barrier.Why();
                Write(path, Rows);
                return QString();
            },
            "Cannot create file \"" + QDir::toNativeSeparators(path) + "\"." },
        // The limit stops libxlsxwriter's own files first: its text names a zip or file failure.
        { "FilesThatCannotGrow",
            [&] {
                const WriteBarriers::FileSizeLimit limit(200);
                if (!limit.Holds())
                    return limit.Why();
                Write(path, Rows);
                return QString();
            },
            "Cannot write the workbook: " },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(TestFiles::Write(path, OldContents));
        QString message = QStringLiteral("<no error>");
        try {
            const QString skipped = row.write();
            if (!skipped.isEmpty()) {
                std::cout << row.name << " not run: " << skipped.toStdString() << '\n';
                continue;
            }
        } catch (const TallimarError &error) {
            message = error.Message();
        }
        EXPECT_TRUE(message.startsWith(row.message)) << message.toStdString();
        EXPECT_EQ(TestFiles::Contents(path), OldContents);
        EXPECT_EQ(FolderEntries(), QStringList { "result.xlsx" });
        EXPECT_EQ(m_temporaryFolder.Entries(), QStringList());
    }
}

} // namespace

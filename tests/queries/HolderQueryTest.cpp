#include "queries/HolderQuery.h"

#include "FakeForm.h"
#include "base/CodePage.h"
#include "register/RegisterAddress.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

using Field = FormOperations::Field;

const QString Base = QStringLiteral("http://127.0.0.1:1");

const QStringList Labels
    = { "分类号:", "软件全称:", "软件简称:", "版本号:", "著作权人（国籍）:", "首次发表日期:", "登记日期:" };
const QString Separator = QStringLiteral("=========================");

QString NumberCell(const QString &text)
{
    return QStringLiteral("<td align=\"center\">%1</td>\r\n").arg(text);
}
QString DetailCell(const QString &text)
{
    return QStringLiteral("<td class=\"datacell\">%1</td>\r\n").arg(text);
}
QString DetailName(int detail)
{
    return QStringLiteral("D%1").arg(detail);
}

// A holder-lookup page in the register's shape: a row per registration, its number cell followed by
// its seven detail cells, then the detail cells given beyond them. The detail numbered broken, if
// any, holds a line break, so that no pattern matches it.
QString HolderPage(int registrations, int detailCells, int broken = -1)
{
    const auto detailCell = [broken](int detail) {
        return detail == broken ? DetailCell(QStringLiteral("%1\r\nsecond line").arg(DetailName(detail)))
                                : DetailCell(DetailName(detail));
    };
    QString page = QStringLiteral("<html><table>\r\n");
    int detail = 0;
    for (int i = 0; i < registrations; ++i) {
        page += QStringLiteral("<tr>") + NumberCell(QStringLiteral("R%1").arg(i));
        for (int d = 0; d < 7 && detail < detailCells; ++d, ++detail)
            page += detailCell(detail);
        page += QStringLiteral("</tr>\r\n");
    }
    for (; detail < detailCells; ++detail)
        page += detailCell(detail);
    return page + QStringLiteral("</table></html>");
}

// The report block of registration number with the given detail names in label order.
QStringList Block(int number, const QList<int> &details)
{
    QStringList lines { QStringLiteral("登记号：R%1").arg(number) };
    for (int d = 0; d < details.size(); ++d)
        lines << Labels.at(d) + DetailName(details.at(d));
    return lines << Separator;
}

// The nine report lines of registration i as HolderPage builds it.
QStringList RegistrationLines(int i)
{
    return Block(i, { 7 * i, 7 * i + 1, 7 * i + 2, 7 * i + 3, 7 * i + 4, 7 * i + 5, 7 * i + 6 });
}

QStringList ReportOf(int registrations)
{
    QStringList lines;
    for (int i = 0; i < registrations; ++i)
        lines += RegistrationLines(i);
    return lines;
}

// A registration cell that also opens a detail cell, followed by six plain detail cells.
QString CellInBothListsPage()
{
    QString page = QStringLiteral("<tr><td align=\"center\" class=\"datacell\">S</td>\r\n");
    for (int d = 1; d < 7; ++d)
        page += DetailCell(DetailName(d));
    return page + QStringLiteral("</tr>");
}

QStringList CellInBothListsReport()
{
    QStringList lines { QStringLiteral("登记号：S"), Labels.at(0) + QStringLiteral("S") };
    for (int d = 1; d < 7; ++d)
        lines << Labels.at(d) + DetailName(d);
    return lines << Separator;
}

// Cells whose content begins with a tag cut to an empty text: their lines hold the label alone.
QString TaggedCellsPage()
{
    QString page = QStringLiteral("<tr><td align=\"center\"><a href=\"x\">R0</a></td>\r\n");
    page += DetailCell(QStringLiteral("<b>D0</b>"));
    for (int d = 1; d < 7; ++d)
        page += DetailCell(DetailName(d));
    return page + QStringLiteral("</tr>");
}

QStringList TaggedCellsReport()
{
    QStringList lines { QStringLiteral("登记号："), Labels.at(0) };
    for (int d = 1; d < 7; ++d)
        lines << Labels.at(d) + DetailName(d);
    return lines << Separator;
}

// The 852nd and 853rd registrations get their number line and the separator only.
QStringList BeyondTheLimitReport()
{
    return ReportOf(851)
        + QStringList { QStringLiteral("登记号：R851"), Separator, QStringLiteral("登记号：R852"), Separator };
}

struct PageCase {
    const char *name;
    QString page;
    // The saved report; empty when nothing is offered.
    QStringList report;
    // The error the query ends with; empty when it ends normally.
    QString error;
};

std::ostream &operator<<(std::ostream &out, const PageCase &row)
{
    return out << row.name;
}

const PageCase PageCases[] = {
    { "SpareDetailCellsAreIgnored", HolderPage(2, 17), ReportOf(2), {} },
    { "DetailCellsRunningOutNameTheFirstMissingIndex", HolderPage(3, 15), {},
        QStringLiteral("List index out of bounds (15)") },
    { "NoRegistrationCellEndsSilently", HolderPage(0, 14), {}, {} },
    { "EmptyPageEndsSilently", QString(), {}, {} },
    // The broken third detail is skipped: the later cells move one place forward and take their
    // predecessors' labels, the first cell of the spare details closing the registration.
    { "LineBreakInADetailShiftsTheLabels", HolderPage(1, 8, 2), Block(0, { 0, 1, 3, 4, 5, 6, 7 }), {} },
    { "LineBreakInADetailLeavesTheLastRegistrationShort", HolderPage(2, 14, 2), {},
        QStringLiteral("List index out of bounds (13)") },
    { "CellBeginningWithATagGivesTheLabelAlone", TaggedCellsPage(), TaggedCellsReport(), {} },
    { "CellInBothListsServesAsNumberAndDetail", CellInBothListsPage(), CellInBothListsReport(), {} },
    { "RegistrationsBeyondThe851stGetNoDetailLines", HolderPage(853, 853 * 7), BeyondTheLimitReport(), {} },
    // Their seven detail cells are still consumed.
    { "RegistrationsBeyondThe851stStillNeedTheirDetailCells", HolderPage(852, 852 * 7 - 1), {},
        QStringLiteral("List index out of bounds (5963)") },
};

class HolderQueryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        form.fields[Field::LabeledEdit1] = QStringLiteral(" 北京 A&B ");
        form.answerYes = true;
        form.saveFileName = exportPath;
    }

    // The saved report, line by line; empty when no file was written.
    QStringList SavedLines() const
    {
        const QByteArray bytes = TestFiles::Contents(exportPath);
        if (bytes == TestFiles::NoFile)
            return {};
        QString text = QString::fromUtf8(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        text.chop(2);
        return text.split(QStringLiteral("\r\n"));
    }

    QTemporaryDir m_dir;
    QString exportPath = m_dir.filePath(QStringLiteral("report.txt"));
    FakeForm form;
    ScriptedPages pages { form.log };
    QueryServices services { pages, Base, m_dir.filePath(QStringLiteral("cfg.ini")), CodePage::Utf8,
        [this] { form.log << QStringLiteral("pause"); } };
};

TEST_F(HolderQueryTest, FetchesTheEncodedNameOnceAndOffersTheReport)
{
    pages.pages = { HolderPage(1, 7) };

    RunHolderQuery(form, services);

    // The name is trimmed, converted to the code page and percent-encoded.
    const QString address = HolderLookupAddress(QStringLiteral("%E5%8C%97%E4%BA%AC%20A&B"), Base);
    // One fetch and the save offer; the status bar, ListBox1, Button1 and the fields are not touched.
    EXPECT_EQ(form.log, QStringList({ "fetch:" + address, "ask:查询完成,保存查询数据吗|提示", "save-dialog" }));
    EXPECT_EQ(SavedLines(), RegistrationLines(0));
}

TEST_F(HolderQueryTest, BlankNameIsLookedUpWithAnEmptyHolder)
{
    form.fields[Field::LabeledEdit1] = QStringLiteral(" \t\r\n");

    RunHolderQuery(form, services);

    EXPECT_EQ(pages.addresses, QStringList { HolderLookupAddress(QString(), Base) });
}

TEST_F(HolderQueryTest, FailedFetchOffersNothing)
{
    pages.failAtFetch = 1;

    EXPECT_THROW(RunHolderQuery(form, services), SocketError);

    EXPECT_EQ(form.log.size(), 1);
    EXPECT_FALSE(QFile::exists(exportPath));
}

class HolderReportTest : public HolderQueryTest, public testing::WithParamInterface<PageCase>
{
};

TEST_P(HolderReportTest, SavesTheReportOrEndsWithoutOffer)
{
    const PageCase &row = GetParam();
    pages.pages = { row.page };

    QString error;
    try {
        RunHolderQuery(form, services);
    } catch (const TallimarError &failure) {
        error = failure.Message();
    }

    EXPECT_EQ(error, row.error);
    EXPECT_EQ(SavedLines(), row.report);
    // Nothing but the fetch happens unless there is a report to offer.
    if (row.report.isEmpty()) {
        EXPECT_EQ(form.log.size(), 1) << form.log.join(u'\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, HolderReportTest, testing::ValuesIn(PageCases),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

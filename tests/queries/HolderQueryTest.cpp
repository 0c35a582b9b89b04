#include "queries/HolderQuery.h"

#include "FakeForm.h"
#include "register/CodePage.h"
#include "register/RegisterAddress.h"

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

// A holder-lookup page in the register's shape: a row per registration, its number cell followed by
// its seven detail cells, then the detail cells given beyond them.
QString HolderPage(int registrations, int detailCells)
{
    QString page = QStringLiteral("<html><table>\r\n");
    int detail = 0;
    for (int i = 0; i < registrations; ++i) {
        page += QStringLiteral("<tr>") + NumberCell(QStringLiteral("R%1").arg(i));
        for (int d = 0; d < 7 && detail < detailCells; ++d, ++detail)
            page += DetailCell(QStringLiteral("D%1").arg(detail));
        page += QStringLiteral("</tr>\r\n");
    }
    for (; detail < detailCells; ++detail)
        page += DetailCell(QStringLiteral("D%1").arg(detail));
    return page + QStringLiteral("</table></html>");
}

// The nine report lines of registration i as HolderPage builds it.
QStringList RegistrationLines(int i)
{
    QStringList lines { QStringLiteral("登记号：R%1").arg(i) };
    for (int d = 0; d < 7; ++d)
        lines << Labels.at(d) + QStringLiteral("D%1").arg(7 * i + d);
    return lines << Separator;
}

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

    // The saved report, line by line.
    QStringList SavedLines() const
    {
        QFile file(exportPath);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(file.readAll());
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

TEST_F(HolderQueryTest, ReportHasNineLinesPerRegistrationAndIgnoresSpareDetails)
{
    pages.pages = { HolderPage(2, 17) };

    RunHolderQuery(form, services);

    // The name is trimmed, converted to the code page and percent-encoded.
    const QString address = HolderLookupAddress(QStringLiteral("%E5%8C%97%E4%BA%AC%20A&B"), Base);
    // One fetch and the save offer; the status bar, ListBox1 and Button1 are not touched.
    EXPECT_EQ(form.log, QStringList({ "fetch:" + address, "ask:查询完成,保存查询数据吗|提示", "save-dialog" }));
    EXPECT_EQ(SavedLines(), RegistrationLines(0) + RegistrationLines(1));
}

TEST_F(HolderQueryTest, DetailCellsRunningOutNameTheFirstMissingIndex)
{
    pages.pages = { HolderPage(3, 15) };

    try {
        RunHolderQuery(form, services);
        FAIL() << "the report was built";
    } catch (const TallimarError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("List index out of bounds (15)"));
    }
    EXPECT_EQ(form.log.size(), 1);
    EXPECT_FALSE(QFile::exists(exportPath));
}

TEST_F(HolderQueryTest, PageWithoutRegistrationsEndsSilently)
{
    pages.pages = { HolderPage(0, 14) };

    RunHolderQuery(form, services);

    EXPECT_EQ(form.log.size(), 1);
    EXPECT_TRUE(form.log.first().startsWith(QStringLiteral("fetch:")));
}

TEST_F(HolderQueryTest, FailedFetchOffersNothing)
{
    pages.failAtFetch = 1;

    EXPECT_THROW(RunHolderQuery(form, services), SocketError);

    EXPECT_EQ(form.log.size(), 1);
}

// From the 852nd registration on only the number line and the separator are written, while the
// seven detail cells are still consumed.
TEST_F(HolderQueryTest, RegistrationsBeyondThe851stGetNoDetailLines)
{
    pages.pages = { HolderPage(853, 853 * 7) };

    RunHolderQuery(form, services);

    const QStringList lines = SavedLines();
    ASSERT_EQ(lines.size(), 851 * 9 + 2 * 2);
    EXPECT_EQ(lines.mid(850 * 9, 9), RegistrationLines(850));
    EXPECT_EQ(lines.mid(851 * 9),
        QStringList({ QStringLiteral("登记号：R851"), Separator, QStringLiteral("登记号：R852"), Separator }));
}

TEST_F(HolderQueryTest, RegistrationsBeyondThe851stStillNeedTheirDetailCells)
{
    pages.pages = { HolderPage(852, 852 * 7 - 1) };

    try {
        RunHolderQuery(form, services);
        FAIL() << "the report was built";
    } catch (const TallimarError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("List index out of bounds (5963)"));
    }
    EXPECT_FALSE(QFile::exists(exportPath));
}

TEST_F(HolderQueryTest, CellInBothListsServesAsNumberAndDetail)
{
    QString page = QStringLiteral("<tr><td align=\"center\" class=\"datacell\">S</td>\r\n");
    for (int d = 1; d < 7; ++d)
        page += DetailCell(QStringLiteral("D%1").arg(d));
    pages.pages = { page + QStringLiteral("</tr>") };

    RunHolderQuery(form, services);

    QStringList expected { QStringLiteral("登记号：S"), Labels.at(0) + QStringLiteral("S") };
    for (int d = 1; d < 7; ++d)
        expected << Labels.at(d) + QStringLiteral("D%1").arg(d);
    EXPECT_EQ(SavedLines(), expected << Separator);
}

} // namespace

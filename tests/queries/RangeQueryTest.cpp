#include "queries/RangeQuery.h"

#include "FakeForm.h"
#include "base/CodePage.h"
#include "register/RegisterAddress.h"
#include "store/ConfigIni.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

using Field = FormOperations::Field;

const QString Base = QStringLiteral("http://127.0.0.1:1");

// A number-lookup page whose result cells hold the texts, in order.
QString NumberPage(const QStringList &cellTexts)
{
    QString page = QStringLiteral("<html><table>\r\n");
    for (const QString &text : cellTexts)
        page += QStringLiteral("<tr><td class=\"datacell\" align=\"center\">%1</td></tr>\r\n").arg(text);
    return page + QStringLiteral("</table></html>");
}

QString FetchEntry(const QString &registrationNumber)
{
    return QStringLiteral("fetch:") + NumberLookupAddress(registrationNumber, Base);
}

class RangeQueryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Left over from an earlier query that failed.
        noLst = QStringList { QStringLiteral("stale") };
        SetRange(QStringLiteral("2013SR0"), QStringLiteral("60565"), QStringLiteral("60567"));
    }

    void SetRange(const QString &fixed, const QString &start, const QString &end)
    {
        form.fields = { { Field::Edtc, fixed }, { Field::Edtb, start }, { Field::Edte, end } };
    }

    QString StoredValue(const char *key) const
    {
        return ConfigIni(configPath, CodePage::Utf8)
            .ReadString(QStringLiteral("tag"), QString::fromUtf8(key), QStringLiteral("<missing>"));
    }

    QTemporaryDir m_dir;
    FakeForm form;
    ScriptedPages pages { form.log };
    QStringList noLst;
    QString configPath = m_dir.filePath(QStringLiteral("cfg.ini"));
    QString exportPath = m_dir.filePath(QStringLiteral("saved.txt"));
    QueryServices services { pages, Base, configPath, CodePage::Utf8, [this] { form.log << QStringLiteral("pause"); } };
};

TEST_F(RangeQueryTest, ThreePagesRunInOrderAndOfferTheBeijingEntries)
{
    pages.pages = { NumberPage({ "a", "b", "北京甲" }), NumberPage({ "a", "b", "上海乙" }),
        NumberPage({ "a", "b", "北京丙", "北京丁" }) };

    RunRangeQuery(form, noLst, services);

    const QStringList expected = {
        "button1:off",
        "status:正在查询 。。。",
        "status:查询第 1 条",
        "repaint-status",
        FetchEntry("2013SR0060565"),
        "list:北京甲",
        "repaint-list",
        "pause",
        "status:查询第 2 条",
        "repaint-status",
        FetchEntry("2013SR0060566"),
        "list:上海乙",
        "repaint-list",
        "pause",
        "status:查询第 3 条",
        "repaint-status",
        FetchEntry("2013SR0060567"),
        "list:北京丙",
        "repaint-list",
        "pause",
        "status:查询完成",
        "ask:查询完成,保存查询数据吗|提示",
        "button1:on",
    };
    EXPECT_EQ(form.log, expected);
    EXPECT_TRUE(noLst.isEmpty());
    EXPECT_EQ(StoredValue("c"), QStringLiteral("2013SR0"));
    EXPECT_EQ(StoredValue("b"), QStringLiteral("60565"));
    EXPECT_EQ(StoredValue("e"), QStringLiteral("60567"));
}

TEST_F(RangeQueryTest, SavedFileHoldsTheBeijingEntriesInPageOrderWithDuplicates)
{
    pages.pages = { NumberPage({ "a", "b", "北京甲" }), NumberPage({ "a", "b", "上海乙" }),
        NumberPage({ "a", "b", "北京甲" }) };
    form.answerYes = true;
    form.saveFileName = exportPath;

    RunRangeQuery(form, noLst, services);

    EXPECT_EQ(TestFiles::Contents(exportPath), QStringLiteral("\uFEFF北京甲\r\n北京甲\r\n").toUtf8());
    EXPECT_EQ(form.log.mid(form.log.size() - 3),
        QStringList({ "ask:查询完成,保存查询数据吗|提示", "save-dialog", "button1:on" }));
    EXPECT_TRUE(noLst.isEmpty());
    EXPECT_EQ(form.listLines, QStringList({ "北京甲", "上海乙", "北京甲" }));
}

TEST_F(RangeQueryTest, PagesWithoutAUsableThirdCellListNothingOrAnEmptyLine)
{
    SetRange(QStringLiteral("2013SR0"), QStringLiteral("1"), QStringLiteral("3"));
    form.listLines = { QStringLiteral("from an earlier query") };
    pages.pages = { NumberPage({ "北京", "北京" }), NumberPage({ "北京", "北京", "" }),
        NumberPage({ "a", "b", "<b>北京</b>" }) };

    RunRangeQuery(form, noLst, services);

    const QStringList expected = {
        "button1:off",
        "status:正在查询 。。。",
        "status:查询第 1 条",
        "repaint-status",
        FetchEntry("2013SR0000001"),
        "pause",
        "status:查询第 2 条",
        "repaint-status",
        FetchEntry("2013SR0000002"),
        "list:",
        "repaint-list",
        "pause",
        "status:查询第 3 条",
        "repaint-status",
        FetchEntry("2013SR0000003"),
        "list:",
        "repaint-list",
        "pause",
        "status:查询完成",
        "button1:on",
    };
    EXPECT_EQ(form.log, expected);
    EXPECT_EQ(form.listLines, QStringList({ "from an earlier query", "", "" }));
    EXPECT_TRUE(noLst.isEmpty());
}

TEST_F(RangeQueryTest, FailedPageKeepsWhatTheEarlierPagesGave)
{
    SetRange(QStringLiteral("2013SR0"), QStringLiteral("10"), QStringLiteral("14"));
    pages.pages = { NumberPage({ "a", "b", "北京甲" }), NumberPage({ "a", "b", "上海乙" }),
        NumberPage({ "a", "b", "北京丙" }) };
    pages.failAtFetch = 3;

    EXPECT_THROW(RunRangeQuery(form, noLst, services), SocketError);

    EXPECT_EQ(form.statusText, QStringLiteral("查询第 3 条"));
    EXPECT_EQ(form.listLines, QStringList({ "北京甲", "上海乙" }));
    EXPECT_EQ(noLst, QStringList({ "北京甲" }));
    EXPECT_TRUE(form.button1Enabled);
    EXPECT_EQ(pages.addresses.size(), 3);
    // No pause after the failed page, and nothing offered.
    EXPECT_EQ(form.log.mid(form.log.size() - 2), QStringList({ FetchEntry("2013SR0000012"), "button1:on" }));
    EXPECT_TRUE(form.Entries("ask:").isEmpty());
}

TEST_F(RangeQueryTest, SettingsThatCannotBeStoredEndTheQueryBeforeButton1IsDisabled)
{
    configPath = m_dir.filePath(QStringLiteral("missing/cfg.ini"));
    QueryServices unwritable { pages, Base, configPath, CodePage::Utf8, services.pauseAfterPage };

    EXPECT_THROW(RunRangeQuery(form, noLst, unwritable), IniFileError);

    EXPECT_TRUE(form.log.isEmpty());
    EXPECT_TRUE(pages.addresses.isEmpty());
    EXPECT_EQ(noLst, QStringList({ "stale" }));
}

TEST_F(RangeQueryTest, FixedValueAndStartAreReadAgainForEveryPage)
{
    SetRange(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("2"));
    services.pauseAfterPage = [this] {
        form.fields[Field::Edtc] = QStringLiteral("B");
        form.fields[Field::Edtb] = QStringLiteral("100");
    };

    RunRangeQuery(form, noLst, services);

    EXPECT_EQ(
        pages.addresses, QStringList({ NumberLookupAddress("A000001", Base), NumberLookupAddress("B000101", Base) }));
}

struct RegistrationNumberCase {
    const char *fixed;
    const char *number;
    const char *registrationNumber;
};

TEST_F(RangeQueryTest, RegistrationNumberIsTheFixedValueAndTheZeroFilledNumber)
{
    const RegistrationNumberCase cases[] = {
        { "2013SR0", "0", "2013SR0000000" },
        { "2013SR0", "7", "2013SR0000007" },
        { "2013SR0", "60565", "2013SR0060565" },
        { "2013SR0", "123456", "2013SR0123456" },
        { "2013SR0", "1234567", "2013SR01234567" },
        { "2013SR0", "-5", "2013SR00000-5" },
        { "2013SR0", "-12345", "2013SR0-12345" },
        { "2013SR0", "-2147483648", "2013SR0-2147483648" },
        { "", "42", "000042" },
        { " 2013 SR ", "1", " 2013 SR 000001" },
    };
    for (const RegistrationNumberCase &c : cases) {
        SCOPED_TRACE(c.registrationNumber);
        pages.addresses.clear();
        SetRange(QString::fromUtf8(c.fixed), QString::fromUtf8(c.number), QString::fromUtf8(c.number));
        RunRangeQuery(form, noLst, services);
        EXPECT_EQ(pages.addresses, QStringList({ NumberLookupAddress(QString::fromUtf8(c.registrationNumber), Base) }));
    }
}

// The range from -2147483648 to 2147483647 has 2^32 pages, which a 32-bit count would take for
// none; the third page fails so that the run ends.
TEST_F(RangeQueryTest, RangeWiderThanA32BitCountRunsPageByPage)
{
    SetRange(QString(), QStringLiteral("-2147483648"), QStringLiteral("2147483647"));
    pages.failAtFetch = 3;

    EXPECT_THROW(RunRangeQuery(form, noLst, services), SocketError);

    EXPECT_EQ(pages.addresses,
        QStringList({ NumberLookupAddress("-2147483648", Base), NumberLookupAddress("-2147483647", Base),
            NumberLookupAddress("-2147483646", Base) }));
    EXPECT_EQ(form.statusText, QStringLiteral("查询第 3 条"));
}

struct RangeFieldsCase {
    const char *name;
    const char *start;
    const char *end;
    // The registration numbers fetched, with an empty fixed value.
    QStringList fetched;
    // The error the query ends with, or empty.
    const char *error;
    bool startAboveEnd;
};

class RangeFieldsTest : public RangeQueryTest, public ::testing::WithParamInterface<RangeFieldsCase>
{
};

TEST_P(RangeFieldsTest, RangeIsAcceptedOrRejectedAfterTheFieldsAreStored)
{
    const RangeFieldsCase &c = GetParam();
    const QString start = QString::fromUtf8(c.start);
    const QString end = QString::fromUtf8(c.end);
    SetRange(QString(), start, end);

    if (*c.error) {
        try {
            RunRangeQuery(form, noLst, services);
            ADD_FAILURE() << "the range was accepted";
        } catch (const TallimarError &error) {
            EXPECT_EQ(error.Message(), QString::fromUtf8(c.error));
        }
    } else {
        RunRangeQuery(form, noLst, services);
    }

    QStringList fetched;
    for (const QString &number : c.fetched)
        fetched << NumberLookupAddress(number, Base);
    EXPECT_EQ(pages.addresses, fetched);
    EXPECT_EQ(form.Entries("pause").size(), fetched.size());
    EXPECT_EQ(form.Entries("message:"), c.startAboveEnd ? QStringList({ "message:开始不能大于结束" }) : QStringList());
    if (fetched.isEmpty()) {
        EXPECT_TRUE(form.Entries("status:").isEmpty());
    }
    EXPECT_EQ(form.log.first(), QStringLiteral("button1:off"));
    EXPECT_EQ(form.log.last(), QStringLiteral("button1:on"));
    EXPECT_TRUE(noLst.isEmpty());
    EXPECT_EQ(StoredValue("b"), start);
    EXPECT_EQ(StoredValue("e"), end);
}

const RangeFieldsCase RangeFieldsCases[] = {
    { "EqualStartAndEnd", "60565", "60565", { "060565" }, "", false },
    { "StartOneAboveEnd", "60566", "60565", {}, "", true },
    { "LeadingBlankAccepted", " 60565", "60565", { "060565" }, "", false },
    { "TrailingBlankRejected", "60565 ", "60565", {}, "'60565 ' is not a valid integer value", false },
    { "Hexadecimal", "$10", "0x10", { "000016" }, "", false },
    { "BothInvalidNameTheEnd", "a", "b", {}, "'b' is not a valid integer value", false },
    { "EmptyEnd", "1", "", {}, "'' is not a valid integer value", false },
    { "EmptyStart", "", "1", {}, "'' is not a valid integer value", false },
    { "LargestValue", "2147483647", "2147483647", { "2147483647" }, "", false },
    { "TopOfTheValues", "2147483646", "2147483647", { "2147483646", "2147483647" }, "", false },
    { "BeyondTheLargestValue", "1", "2147483648", {}, "'2147483648' is not a valid integer value", false },
    { "SmallestValues", "-2147483648", "-2147483647", { "-2147483648", "-2147483647" }, "", false },
};

INSTANTIATE_TEST_SUITE_P(Ranges, RangeFieldsTest, ::testing::ValuesIn(RangeFieldsCases),
    [](const ::testing::TestParamInfo<RangeFieldsCase> &info) { return info.param.name; });

} // namespace

#include "queries/RangeRules.h"

#include "base/TallimarError.h"
#include "support/QtPrinters.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace
{

TEST(RangeRulesTest, RegistrationNumberIsTheFixedValueAndTheZeroFilledNumber)
{
    struct Case {
        const char *fixed;
        qint32 runningNumber;
        const char *expected;
    };
    const Case cases[] = {
        { "2013SR0", 60565, "2013SR0060565" },
        { "2013SR0", 0, "2013SR0000000" },
        { "2013SR0", 123456, "2013SR0123456" },
        { "2013SR0", 1234567, "2013SR01234567" },
        // The minus sign counts as a character of the number text.
        { "2013SR0", -5, "2013SR00000-5" },
        { "", 7, "000007" },
        { " a ", 7, " a 000007" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(RegistrationNumber(QString::fromUtf8(c.fixed), c.runningNumber), QString::fromUtf8(c.expected));
}

TEST(RangeRulesTest, BoundsAreParsedEndFirst)
{
    const RangeBounds bounds = ParseRangeBounds(QStringLiteral(" 60565"), QStringLiteral("$ED31"));
    EXPECT_EQ(bounds.start, 60565);
    EXPECT_EQ(bounds.end, 60721);
    EXPECT_EQ(bounds.PageCount(), 157);
    EXPECT_EQ(bounds.RunningNumber(156), 60721);
    EXPECT_EQ((RangeBounds { INT32_MIN, INT32_MAX }).PageCount(), qint64(1) << 32);
    EXPECT_EQ((RangeBounds { 25, 24 }).PageCount(), 0);
    try {
        ParseRangeBounds(QStringLiteral("x"), QStringLiteral("y "));
        ADD_FAILURE() << "accepted";
    } catch (const TallimarError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("'y ' is not a valid integer value"));
    }
}

TEST(RangeRulesTest, ThirdResultCellIsListedAndKeptWhenItNamesBeijing)
{
    const auto page = [](const QStringList &texts) {
        QString html;
        for (const QString &text : texts)
            html += QStringLiteral("<td class=\"datacell\" align=\"center\">%1</td>\r\n").arg(text);
        return html;
    };
    EXPECT_EQ(ListedCellText(page({ "a", "b", "北京c", "d" })), QStringLiteral("北京c"));
    EXPECT_EQ(ListedCellText(page({ "a", "b", "" })), QString());
    EXPECT_EQ(ListedCellText(page({ "a", "b" })), std::nullopt);
    EXPECT_TRUE(IsKeptEntry(QStringLiteral("北京甲公司（中国）")));
    EXPECT_TRUE(IsKeptEntry(QStringLiteral("甲公司北京分公司")));
    EXPECT_FALSE(IsKeptEntry(QStringLiteral("北 京")));
    EXPECT_FALSE(IsKeptEntry(QString()));
}

} // namespace

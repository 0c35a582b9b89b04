#include "register/cells/CellScanner.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace
{

// What MatchValues hands the scanner are the three cell patterns; anything else is refused rather
// than scanned as if it were one.
TEST(CellScannerTest, RefusesWhatIsNoCellPattern)
{
    const char16_t *const patterns[] = { u"<td>(.*?)", u"<td>(.*)</td>", u"(.*?)</td>", u"<td>(.*?)</TD>",
        u"<td>\n(.*?)</td>", u"<t.>(.*?)</td>", u"<td>?(.*?)</td>", u"<td\\>(.*?)</td>", u"<td>", u"" };
    for (const char16_t *pattern : patterns)
        EXPECT_THROW(CellScanner { QString::fromUtf16(pattern) }, std::invalid_argument)
            << QString::fromUtf16(pattern).toStdString();
}

struct NextCase {
    const char *name;
    QString page;
    qsizetype from;
    qsizetype begin; // -1: no match
    qsizetype end;
};

const NextCase NextCases[] = {
    { "FirstCell", QStringLiteral("x<td>a</td><td>b</td>"), 0, 1, 11 },
    { "SearchBeginsAtFrom", QStringLiteral("x<td>a</td><td>b</td>"), 2, 11, 21 },
    { "EmptyContent", QStringLiteral("<td></td>"), 0, 0, 9 },
    { "HeadBeforeBreakFailsLaterHeadMatches", QStringLiteral("<td>a<td>\r<td>b</td>"), 0, 10, 20 },
    { "TagsInContent", QStringLiteral("<td><b>a</b></td>"), 0, 0, 17 },
    { "ClosingTagCutOffByTheEnd", QStringLiteral("<td>a</td"), 0, -1, -1 },
    { "NoHead", QStringLiteral("<tr>a</td>"), 0, -1, -1 },
};

class CellScannerNextTest : public testing::TestWithParam<NextCase>
{
};

TEST_P(CellScannerNextTest, FindsTheLeftmostMatch)
{
    const CellScanner scanner(QStringLiteral("<td>(.*?)</td>"));
    const std::optional<CellSpan> span = scanner.Next(GetParam().page, GetParam().from);
    ASSERT_EQ(span.has_value(), GetParam().begin >= 0);
    if (span) {
        EXPECT_EQ(span->begin, GetParam().begin);
        EXPECT_EQ(span->end, GetParam().end);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, CellScannerNextTest, testing::ValuesIn(NextCases),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

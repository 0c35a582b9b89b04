#include "scans/ResultPage.h"

#include <gtest/gtest.h>

namespace
{

const QString Head = QStringLiteral("<html>\r\n<head><title>软件著作权登记公告查询</title></head>\r\n<body>\r\n");
const QString Title
    = QStringLiteral("<table class=\"list\">\r\n<tr class=\"tabletitle\"><td class=\"title\">登记号</td></tr>\r\n");
const QString Row
    = QStringLiteral("<tr class=\"odd\">\r\n  <td align=\"center\" height=\"22\">2013SR0000001</td>\r\n</tr>\r\n");
const QString NothingFound = QStringLiteral("<tr><td colspan=\"8\" class=\"nodata\">没有找到相关记录</td></tr>\r\n");
const QString End = QStringLiteral(
    "</table>\r\n<table class=\"pager\"><tr><td>共 1 条记录</td></tr></table>\r\n</body>\r\n</html>\r\n");

TEST(ResultPage, TellsTheRegistersResultPageFromAnyOther)
{
    struct Case {
        const char *name;
        QString page;
        bool whole;
        bool listingNothing;
    };
    const Case cases[] = {
        { "a page with a registration", Head + Title + Row + End, true, false },
        { "a page that found nothing", Head + Title + NothingFound + End, true, true },
        { "cut inside the table", (Head + Title + Row + End).first(Head.size() + Title.size() + 10), false, false },
        { "cut before the page's end", (Head + Title + NothingFound + End).chopped(9), false, false },
        { "empty", QString(), false, false },
        { "a notice", Head + QStringLiteral("<p>系统维护中，请稍后再试。</p>\r\n</body>\r\n</html>\r\n"), false,
            false },
        { "the no-data text outside the table", Head + Title + End + NothingFound + QStringLiteral("</html>"), true,
            false },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsWholeResultPage(row.page), row.whole);
        EXPECT_EQ(IsResultPageListingNothing(row.page), row.listingNothing);
    }
}

} // namespace

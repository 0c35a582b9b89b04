#include "scans/ResultPage.h"

namespace
{

// The result table's first row, its title cells above the registrations.
const QString TitleRow = QStringLiteral("<tr class=\"tabletitle\">");
const QString TableEnd = QStringLiteral("</table>");
// The row the register puts in a result table that lists no registration.
const QString NothingFoundRow = QStringLiteral("没有找到相关记录");
const QString PageEnd = QStringLiteral("</html>");

struct ResultTable {
    qsizetype titleRow = -1;
    qsizetype end = -1;
};

ResultTable ResultTableOf(const QString &page)
{
    ResultTable table;
    table.titleRow = page.indexOf(TitleRow);
    if (table.titleRow >= 0)
        table.end = page.indexOf(TableEnd, table.titleRow);
    return table;
}

} // namespace

bool IsWholeResultPage(const QString &page)
{
    return ResultTableOf(page).end >= 0 && QStringView(page).trimmed().endsWith(PageEnd);
}

bool IsResultPageListingNothing(const QString &page)
{
    const ResultTable table = ResultTableOf(page);
    if (!IsWholeResultPage(page))
        return false;
    const qsizetype nothingFound = page.indexOf(NothingFoundRow, table.titleRow);
    return nothingFound >= 0 && nothingFound < table.end;
}

#pragma once

#include <QString>

// What the register serves as the result page of a lookup, told apart from anything else a 200
// reply may carry (a notice, an error page of a proxy, a page cut off by a close): its result
// table's title row, the table's end after it, and the page's own end.
bool IsWholeResultPage(const QString &page);

// Whether the page is a whole result page whose table says that nothing was found: the register's
// "no matching records" row stands between the title row and the table's end.
bool IsResultPageListingNothing(const QString &page);

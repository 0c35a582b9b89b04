#pragma once

#include "records/Registration.h"
#include "records/RegistrationSearch.h"

#include <QString>
#include <QStringList>
#include <vector>

// The columns of the window's table of registrations, in their first order: the columns a search
// orders by, so that a header's click asks for its own column.
using RegistrationColumn = SearchOrderColumn;
inline constexpr int RegistrationColumnCount = 10;

QString ColumnTitle(RegistrationColumn column);
// The register's text of the column; the times of sightings as local dates and times.
QString CellText(const Registration &registration, RegistrationColumn column);
// The order of the search that a click on the column's header asks for.
SearchOrder OrderOf(RegistrationColumn column, bool descending);

// The rows as text that Excel and WPS paste as cells: the columns' titles first, then one line per
// registration, its cells separated by tabs; a tab or line break inside a cell is a space.
QString RowsAsTabText(const std::vector<Registration> &registrations);

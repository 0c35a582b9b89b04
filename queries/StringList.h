#pragma once

#include <QString>
#include <QStringList>

// Element index of the list, with the index check of the program's string lists: an index below
// zero or at or beyond the count throws TallimarError "List index out of bounds (%d)".
const QString &ListItem(const QStringList &list, qsizetype index);

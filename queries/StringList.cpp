#include "queries/StringList.h"

#include "base/TallimarError.h"

const QString &ListItem(const QStringList &list, qsizetype index)
{
    if (index < 0 || index >= list.size())
        throw TallimarError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return list.at(index);
}

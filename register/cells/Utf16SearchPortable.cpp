#include "register/cells/Utf16Search.h"

// Processors without a vector unit the scanner knows: one code unit at a time.

qsizetype FindUnitPair(QStringView text, qsizetype from, char16_t first, char16_t last, qsizetype distance)
{
    const char16_t *units = text.utf16();
    for (qsizetype at = from; at + distance < text.size(); ++at)
        if (units[at] == first && units[at + distance] == last)
            return at;
    return -1;
}

qsizetype FindCellStop(QStringView text, qsizetype from)
{
    const char16_t *units = text.utf16();
    qsizetype at = from;
    while (at < text.size() && !IsCellStop(units[at]))
        ++at;
    return at;
}

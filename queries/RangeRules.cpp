#include "queries/RangeRules.h"

#include "queries/IntegerParse.h"
#include "register/cells/CellExtraction.h"

namespace
{

// The one result cell of a number-lookup page that the range query lists: the third.
constexpr qsizetype ListedCellIndex = 2;

const QString BeijingMark = QStringLiteral("北京");

} // namespace

RangeBounds ParseRangeBounds(const QString &startText, const QString &endText)
{
    RangeBounds bounds;
    bounds.end = StrToInt(endText);
    bounds.start = StrToInt(startText);
    return bounds;
}

QString ZeroFilledNumberText(qint32 runningNumber)
{
    const QString text = QString::number(runningNumber);
    return text.size() < 6 ? QString(6 - text.size(), u'0') + text : text;
}

QString RegistrationNumber(const QString &fixedValue, qint32 runningNumber)
{
    return fixedValue + ZeroFilledNumberText(runningNumber);
}

std::optional<QString> ListedCellText(const QString &page)
{
    const QStringList matches = MatchValues(page, CellKind::Number);
    if (matches.size() <= ListedCellIndex)
        return std::nullopt;
    return CellText(matches.at(ListedCellIndex));
}

// A plain substring search, code point for code point.
bool IsKeptEntry(const QString &listedText)
{
    return listedText.contains(BeijingMark);
}

#include "scans/FollowScan.h"

#include "records/LocalRegister.h"

RangeBounds FollowBounds(qint32 start)
{
    return { start, LastRunningNumber };
}

std::optional<qint32> RecordedFollowStart(LocalRegister &local, const QString &serviceBase, const QString &fixedValue)
{
    const std::optional<qint32> highest = local.HighestListedNumber(serviceBase, fixedValue);
    if (!highest)
        return std::nullopt;
    return *highest + 1;
}

// Counted up as decimal text, so that trailing digits of any length carry.
QString ContinuingFixedValue(const QString &fixedValue)
{
    qsizetype digitsStart = fixedValue.size();
    while (
        digitsStart > 0 && fixedValue.at(digitsStart - 1).isDigit() && fixedValue.at(digitsStart - 1).unicode() < 0x80)
        --digitsStart;
    QString digits = fixedValue.mid(digitsStart);
    qsizetype place = digits.size();
    while (place > 0 && digits.at(place - 1) == u'9')
        digits[--place] = u'0';
    if (place == 0)
        digits.prepend(u'1');
    else
        digits[place - 1] = QChar(digits.at(place - 1).unicode() + 1);
    return fixedValue.left(digitsStart) + digits;
}

#include "scans/FollowScan.h"

#include "records/LocalRegister.h"
#include "scans/ScanJournal.h"

RangeBounds FollowBounds(qint32 start)
{
    return { start, LastRunningNumber };
}

std::optional<qint32> FollowNumber(const QString &text, qint32 least)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < least || value > LastRunningNumber)
        return std::nullopt;
    return value;
}

std::optional<qint32> FollowStart(
    const FollowStartChoice &choice, const std::function<std::optional<qint32>()> &recorded)
{
    if (choice.resumedJournal)
        if (const std::optional<ScanIdentity> identity = ReadJournalIdentity(*choice.resumedJournal))
            return identity->bounds.start;
    if (choice.given)
        return choice.given;
    if (const std::optional<qint32> start = recorded())
        return start;
    return choice.firstRun;
}

bool FollowReachedLastNumber(const RangeBounds &bounds, qint64 pagesDone)
{
    return pagesDone >= bounds.PageCount();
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

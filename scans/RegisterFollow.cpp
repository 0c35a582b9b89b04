#include "scans/RegisterFollow.h"

#include "records/LocalRegister.h"

#include <QCoreApplication>
#include <QFileInfo>

FollowStartUnknown::FollowStartUnknown(const QString &fixedValue)
    : TallimarError(QCoreApplication::translate("RegisterFollow",
        "The local register has seen no number of %1 listed, so its follow does not know where to start: give "
        "its first run a running number.")
                        .arg(fixedValue))
{
}

namespace
{

// A register not made yet has seen nothing listed; none is made for the question.
std::optional<qint32> RecordedStartOf(const RegisterFollow &follow)
{
    if (!QFileInfo::exists(follow.registerPath))
        return std::nullopt;
    LocalRegister local(follow.registerPath, LocalRegisterAccess::Search);
    return RecordedFollowStart(local, follow.serviceBase, follow.fixedValue);
}

} // namespace

RegisterFollowEnd FollowIntoRegister(const RegisterFollow &follow, bool resume, const RegisterScanWork &work)
{
    FollowStartChoice choice;
    if (resume)
        choice.resumedJournal = follow.journalPath;
    choice.firstRun = follow.firstRun;
    const std::optional<qint32> start = FollowStart(choice, [&follow] { return RecordedStartOf(follow); });
    if (!start)
        throw FollowStartUnknown(follow.fixedValue);
    const RangeBounds bounds = FollowBounds(*start);
    RegisterRangeScan scan { follow.registerPath, { follow.fixedValue, bounds, follow.serviceBase }, false,
        std::nullopt, follow.journalPath, follow.gap };
    const RegisterScanEnd end = ScanRangeIntoRegister(scan, resume, work);
    RegisterFollowEnd followEnd { end.end, end.pagesDone, std::nullopt };
    if (end.end == ScanEnd::Complete && FollowReachedLastNumber(bounds, end.pagesDone))
        followEnd.continuingFixedValue = ContinuingFixedValue(follow.fixedValue);
    return followEnd;
}

#include "cli/FollowCommand.h"

#include "cli/CliEnvironment.h"
#include "cli/CliOptions.h"
#include "cli/RangeCommand.h"
#include "cli/UsageError.h"
#include "records/LocalRegister.h"
#include "scans/FollowScan.h"

#include <QCoreApplication>

namespace
{

// The texts of follow in the user's language (tallimar-cli_*.ts).
struct Text {
    Q_DECLARE_TR_FUNCTIONS(FollowCommand)
};

// A resumed follow goes on with the numbers its journal was started with (FollowStart).
qint32 FollowStartOf(const CliRequest &request, LocalRegister &local)
{
    FollowStartChoice choice;
    if (request.resume && request.outputPath)
        choice.resumedJournal = JournalPath(*request.outputPath);
    choice.given = request.followFrom;
    if (const std::optional<qint32> start
        = FollowStart(choice, [&] { return RecordedFollowStart(local, request.serviceBase, request.fixedValue); }))
        return *start;
    throw UsageError(Text::tr("the local register has seen no number of %1 listed by %2, so follow does not know "
                              "where to start: give the first run its running number with --from N.")
                         .arg(request.fixedValue, request.serviceBase)
        + u'\n' + QCoreApplication::translate("CliOptions", "Try 'tallimar-cli --help'."));
}

// The numbers of FIXED ran out before the register stopped issuing them.
void TellLastNumber(const CliRequest &request, const CliEnvironment &environment)
{
    environment.writeError(ProgramPrefix
        + Text::tr("%1 is the last number that %2 forms; the year's numbers go on with %3: run follow %3 --from 0.")
              .arg(RegistrationNumber(request.fixedValue, LastRunningNumber), request.fixedValue,
                  ContinuingFixedValue(request.fixedValue))
        + u'\n');
}

} // namespace

int RunFollow(const CliRequest &request, const CliEnvironment &environment)
{
    RangeRunHold hold = HoldRangeRun(request, environment);
    const RangeBounds bounds = FollowBounds(FollowStartOf(request, *hold.local));
    const RangeScanPlan plan { { request.fixedValue, bounds, request.serviceBase }, request.followGap, true };
    const RangeScanEnd end = RunRangeScan(request, environment, hold, plan);
    if (end.exitStatus == ExitStatus::Done && FollowReachedLastNumber(bounds, end.pagesDone))
        TellLastNumber(request, environment);
    return end.exitStatus;
}

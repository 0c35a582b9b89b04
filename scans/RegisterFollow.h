#pragma once

#include "scans/FollowScan.h"
#include "scans/RegisterRangeScan.h"

#include <QString>
#include <optional>

// A follow whose every page goes into the local register, its journal kept beside it as a range
// scan's (RegisterRangeScan): the follow of `tallimar-cli follow FIXED` for a front end that keeps
// no output file of its own.
struct RegisterFollow {
    QString registerPath;
    QString fixedValue;
    QString serviceBase;
    // Where the first run starts, used only while the register has seen no number of fixedValue
    // listed (FollowStartChoice::firstRun).
    std::optional<qint32> firstRun;
    qint64 gap = DefaultFollowGap;
    QString journalPath;
};

// The register has seen no number of the fixed value listed and the follow was given no number
// for its first run: it does not know where to start.
class FollowStartUnknown : public TallimarError
{
public:
    explicit FollowStartUnknown(const QString &fixedValue);
};

struct RegisterFollowEnd {
    ScanEnd end = ScanEnd::Complete;
    qint64 pagesDone = 0;
    // The follow read to the last number the fixed value forms: the fixed value that goes on with
    // the year's numbers (ContinuingFixedValue).
    std::optional<QString> continuingFixedValue;
};

// Runs the follow by ScanRange's rules: from FollowStart (the journal's start when resuming one,
// else after the register's last listed number, else the first run's number), upward until `gap`
// numbers in a row listed nothing or the last number is read, each page recorded in the register
// (the empty ones at the end too). Throws FollowStartUnknown before anything is fetched or made,
// and what ScanRangeIntoRegister throws.
RegisterFollowEnd FollowIntoRegister(const RegisterFollow &follow, bool resume, const RegisterScanWork &work);

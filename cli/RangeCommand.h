#pragma once

#include "scans/ScanJournal.h"

#include <QtGlobal>
#include <memory>
#include <optional>

class LocalRegister;
class OutputLock;
struct CliRequest;
struct CliEnvironment;

// range FIXED START END: the scan of the numbers, with its journal, lock and FILE.partial beside
// -o FILE, recorded in the local register. Returns the exit status.
int RunRange(const CliRequest &request, const CliEnvironment &environment);

// What a scan of a range's shape (range, follow) holds while it runs: the lock of -o FILE, taken
// before its journal is read, and the local register.
struct RangeRunHold {
    std::unique_ptr<OutputLock> lock;
    std::unique_ptr<LocalRegister> local;

    RangeRunHold();
    RangeRunHold(RangeRunHold &&other) noexcept;
    ~RangeRunHold();
};

// Checks -o FILE and takes its lock, then opens the local register, all before anything is fetched.
RangeRunHold HoldRangeRun(const CliRequest &request, const CliEnvironment &environment);

// What decides the scan's pages: its journal's identity, and for follow where it ends by itself.
struct RangeScanPlan {
    ScanIdentity identity;
    std::optional<qint64> stopAfterEmptyPages {};
    // follow: the total is not known beforehand, so the progress and the messages name none.
    bool openEnded = false;
};

struct RangeScanEnd {
    int exitStatus = 0;
    qint64 pagesDone = 0;
};

// Scans the plan's pages and writes what range writes of them (with --new-only only the new ones),
// then tells --on-new of the new ones.
RangeScanEnd RunRangeScan(
    const CliRequest &request, const CliEnvironment &environment, RangeRunHold &hold, const RangeScanPlan &plan);

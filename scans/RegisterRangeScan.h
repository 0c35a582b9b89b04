#pragma once

#include "scans/RangeScan.h"

#include <QString>
#include <optional>

// A range scan whose every page goes into the local register, its journal kept beside it so that a
// scan that was stopped, failed, or ended with its program resumes where it ended: the scans of the
// local register's window, and of any front end that keeps no output file of its own.
struct RegisterRangeScan {
    QString registerPath;
    ScanIdentity identity;
    // Answer the numbers whose lookup the register holds (from the same service base) from it.
    bool skipKnown = false;
    // With skipKnown: trust only lookups of the last days given.
    std::optional<int> knownWithinDays;
    QString journalPath;
    // A follow: complete once this many pages one after another listed nothing (ScanRange).
    std::optional<qint64> stopAfterEmptyPages {};
};

// What a run works with: the front end's client, pause, waits, stop request and progress.
struct RegisterScanWork {
    PageFetcher &pages;
    Pause pause;
    std::vector<std::chrono::milliseconds> retryWaits;
    InterruptibleWait wait;
    const StopRequest &stop;
    ScanObserver &progress;
    // Called after each page went into the register (which follows the page's progress): a
    // window reads the register again then.
    std::function<void()> pageRecorded {};
};

// How a run ended, and how many pages of the range are finished, those of earlier runs included.
struct RegisterScanEnd {
    ScanEnd end = ScanEnd::Complete;
    qint64 pagesDone = 0;
};

// Runs the scan by ScanRange's rules, from the first page its journal does not hold when resuming
// (else from its start, a journal there begun again), recording each page in the register at
// registerPath (made by the first page where none is). A complete scan removes its journal; a
// stopped one keeps it, as a failure does, which throws as ScanRange throws.
RegisterScanEnd ScanRangeIntoRegister(const RegisterRangeScan &scan, bool resume, const RegisterScanWork &work);

#pragma once

#include "register/PageFetcher.h"
#include "scans/PageRecording.h"
#include "scans/PatientFetch.h"
#include "scans/Pause.h"
#include "scans/ScanJournal.h"
#include "scans/ScanObserver.h"
#include "scans/StopRequest.h"

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

// One run of a range scan and what it works with.
struct RangeScanRun {
    PageFetcher &pages;
    ScanIdentity identity;
    // The pause after every page, 1000 ms or longer.
    Pause pause;
    std::vector<std::chrono::milliseconds> retryWaits;
    InterruptibleWait wait;
    // Asked before each page; the page in flight is finished first.
    const StopRequest &stop;
    // Called for every finished page before the pause and the next fetch (the journal's line).
    std::function<void(const PageRecord &, PageSource)> pageFinished;
    ScanObserver &progress;
    // With --skip-known: the numbers the local register answers without a request or a pause.
    KnownNumbers knownNumbers {};
    // Called for every fetched page that is the register's result page, with its text, after
    // pageFinished: the local register's record. Any other page is told through progress.
    std::function<void(const PageRecord &, const QString &pageText)> pageFetched {};
    // With follow: the scan is complete once this many pages one after another (the journal's last
    // ones included) listed nothing, numbers the register has not issued yet.
    std::optional<qint64> stopAfterEmptyPages {};
    // Asked for every fetched page that listed a text, before pageFinished: whether the local
    // register had never recorded its registration (PageRecord::firstRecorded).
    UnrecordedNumbers unrecordedNumbers {};
};

enum class ScanEnd { Complete, Interrupted };

// How many of the pages listed a text that is kept for saving.
qint64 KeptCount(const std::vector<PageRecord> &pages);
// How many of the pages give an entry of the output: the kept ones, or with --all every page that
// listed a text.
qint64 EntryCount(const std::vector<PageRecord> &pages, bool allListed);

// How many of the last pages listed nothing.
qint64 TrailingEmptyPages(const std::vector<PageRecord> &pages);

// Fetches the range's pages from the first one that `pages` (the pages of earlier runs) does not
// hold, in order, as the range query does: the registration number of every running number, its
// number-lookup page, the listed third cell, then the pause; a number the local register knows is
// answered from it instead, without the fetch and the pause. A body cut short is fetched again as a
// reset connection is. Finished pages are appended to
// `pages`. Ends early when the user asks to stop; throws PageFetchError when a page cannot be
// fetched, `pages` keeping every page before it. With stopAfterEmptyPages it ends, complete, at
// the first page that follows that many empty ones.
ScanEnd ScanRange(const RangeScanRun &run, std::vector<PageRecord> &pages);

#pragma once

#include "scans/HolderListScan.h"

#include <QString>

// The holder lookups of a list of names whose every page goes into the local register, its journal
// kept beside it so that a run that was stopped, failed, or ended with its program resumes at the
// first name not finished: the list of `tallimar-cli holder --names-from FILE` for a front end that
// keeps no output file of its own.
struct RegisterHolderList {
    QString registerPath;
    HolderListIdentity identity;
    QString journalPath;
};

// What a run works with: the front end's client, pause, waits, stop request and progress.
struct HolderListWork {
    PageFetcher &pages;
    // The code page the names are encoded in, as the register reads them.
    int codePage = 0;
    Pause pause;
    std::vector<std::chrono::milliseconds> retryWaits;
    InterruptibleWait wait;
    const StopRequest &stop;
    // Retries and other notes, in the user's language.
    std::function<void(const QString &)> note;
    // Called once the journal is read, with how many names earlier runs finished.
    std::function<void(qsizetype namesDone)> begun;
    // Called after each page went into the register: the name's index and the page's number.
    std::function<void(qsizetype nameIndex, int page)> pageRecorded;
    // Called after each name is finished and its journal line written, with how many names are.
    std::function<void(qsizetype namesDone)> nameFinished;
};

struct RegisterHolderListEnd {
    HolderListRead read;
    // The names finished, those of earlier runs included.
    qsizetype namesDone = 0;
};

// Runs the list by ScanHolderList's rules, from the first name its journal does not hold when
// resuming (a name stopped between its pages is looked up again whole), else from its first name,
// a journal there begun again; every page is recorded in the register at registerPath. A complete
// run removes its journal; a stopped or failed one keeps it. Throws what the journal throws.
RegisterHolderListEnd ScanHolderListIntoRegister(
    const RegisterHolderList &list, bool resume, const HolderListWork &work);

#pragma once

#include "register/PageFetcher.h"
#include "scans/HolderPages.h"
#include "scans/NameLookup.h"
#include "scans/PatientFetch.h"
#include "scans/Pause.h"
#include "scans/StopRequest.h"

#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class LocalRegister;

// One run of the holder lookups of a list of names and what it works with.
struct HolderListRun {
    PageFetcher &pages;
    HolderListIdentity identity;
    // The code page the names are encoded in, as the register reads them.
    int codePage = 0;
    // The pause after every page, the last page of each name included.
    Pause pause;
    std::vector<std::chrono::milliseconds> retryWaits;
    InterruptibleWait wait;
    // Asked before each page; the page in flight is finished first.
    const StopRequest &stop;
    // Retries and other notes, in the user's language.
    std::function<void(const QString &)> note;
    // Called for every finished name before the pause and the next name's first fetch (the
    // journal's line). May throw; the run then ends as Failed.
    std::function<void(const NameLookup &)> nameFinished;
    // Where every page read is recorded; none without a local register.
    LocalRegister *local = nullptr;
    // Called after each page was read and recorded: the name's index in the list and the page's
    // number (from 1), a front end's progress.
    std::function<void(qsizetype nameIndex, int page)> pageRead {};
};

enum class HolderListEnd { Complete, Interrupted, Failed };

// How a run over the list ended, and what the name it ended in had given so far.
struct HolderListRead {
    HolderListEnd end = HolderListEnd::Complete;
    std::optional<NameLookup> unfinished;
    // The failure's text on one line, when it failed.
    QString failure;
};

// A registration of a holder list's report and the name of the list it came from.
struct ListedRegistration {
    HolderRegistration registration;
    QString lookupName;
};

// The registrations of the names' lookups in the list's order, each once: a registration that
// several names list (a holder's name and a part of it, say) comes with the first of them.
std::vector<ListedRegistration> HolderListRegistrations(const std::vector<NameLookup> &lookups);

// Looks up the list's names from the first one that `finished` (the names of earlier runs) does
// not hold, in order: each as the holder lookup reads it (ReadHolderPages: its first result page,
// or with allPages every one), then the pause. Finished names are appended to `finished`. Ends
// early when the user asks to stop, and as Failed when a name's page cannot be fetched or recorded
// or its journal line cannot be written, `finished` keeping every name before it.
HolderListRead ScanHolderList(const HolderListRun &run, std::vector<NameLookup> &finished);

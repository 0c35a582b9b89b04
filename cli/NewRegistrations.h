#pragma once

#include "scans/OutputFormats.h"
#include "queries/HolderReport.h"
#include "scans/HolderPages.h"
#include "scans/ScanJournal.h"

#include <vector>

struct CliRequest;
struct CliEnvironment;

// What a run found new: the registrations the local register had never recorded before it
// (--new-only writes only them, --on-new is told of them).

// The pages of a range or follow whose registration was new, in page order.
std::vector<PageRecord> FirstRecordedPages(const std::vector<PageRecord> &pages);
// The registrations of a holder's pages that were new, in page order.
std::vector<HolderRegistration> FirstRecordedRegistrations(const HolderPagesRead &read);

// --on-new: runs the user's command with the new entries' JSON lines (OutputWriter's jsonl form),
// where there is at least one, and tells on standard error how it ended. Never changes the run's
// exit status and never throws for the command's failure.
void TellNewEntries(
    const CliRequest &request, const CliEnvironment &environment, const OutputDocument &jsonLines, qint64 count);

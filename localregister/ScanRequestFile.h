#pragma once

#include "scans/RegisterRangeScan.h"

#include <QString>
#include <optional>

// The request of the last scan the window began, kept in the scan folder beside its journal, so that
// 继续 resumes it also after the program ended: which register, range and service base, and whether
// known numbers were skipped.
void SaveScanRequest(const QString &scanFolder, const RegisterRangeScan &scan);
// The request saved there, or nothing when there is none or its journal is gone (the scan completed).
std::optional<RegisterRangeScan> SavedScanRequest(const QString &scanFolder);
// Where the journal of the window's scans lives in the scan folder.
QString ScanJournalPath(const QString &scanFolder);

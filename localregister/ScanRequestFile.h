#pragma once

#include "localregister/FollowedValues.h"
#include "scans/NameLookup.h"
#include "scans/RegisterRangeScan.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

// The scans of the window that 继续 resumes: the one begun last.
enum class ScanKind { Range, KeepUp, HolderList };
void SaveLastScanKind(const QString &scanFolder, ScanKind kind);
// The kind begun last; a range scan where none was saved.
ScanKind LastScanKind(const QString &scanFolder);

// The request of the last scan the window began, kept in the scan folder beside its journal, so that
// 继续 resumes it also after the program ended: which register, range and service base, and whether
// known numbers were skipped.
void SaveScanRequest(const QString &scanFolder, const RegisterRangeScan &scan);
// The request saved there, or nothing when there is none or its journal is gone (the scan completed).
std::optional<RegisterRangeScan> SavedScanRequest(const QString &scanFolder);
// Where the journal of the window's scans lives in the scan folder.
QString ScanJournalPath(const QString &scanFolder);

// An update (更新) over the followed fixed values: which register and service base, when it began
// (what is new since is its result set), the values in order and how many of them are followed to
// their end. The follow of the value after those has its journal in the scan folder.
struct KeepUpRequest {
    QString registerPath;
    QString serviceBase;
    QDateTime since;
    std::vector<FollowedValue> values;
    int valuesDone = 0;
};
void SaveKeepUpRequest(const QString &scanFolder, const KeepUpRequest &request);
// The request saved there while some of its values are not followed to their end; else nothing.
std::optional<KeepUpRequest> SavedKeepUpRequest(const QString &scanFolder);
void RemoveKeepUpRequest(const QString &scanFolder);
QString FollowJournalPath(const QString &scanFolder);

// The holder lookups of a list of names (导入名单…): which register, the list's identity (its names,
// every page of each, the service base) and the file it was read from, for the user's eyes.
struct HolderListRequest {
    QString registerPath;
    HolderListIdentity identity;
    QString namesFile;
};
void SaveHolderListRequest(const QString &scanFolder, const HolderListRequest &request);
// The request saved there, or nothing when there is none or its journal is gone (the list ended).
std::optional<HolderListRequest> SavedHolderListRequest(const QString &scanFolder);
QString HolderListJournalPath(const QString &scanFolder);

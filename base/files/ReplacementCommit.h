#pragma once

#include "base/files/FileReplacement.h"

#include <QString>
#include <functional>

// The last step of a file replacement on Windows, and what the system's file calls answer there,
// apart from the calls themselves so that every answer can be played through with stand-ins. The
// numbers are the system's (GetLastError); the steps are plain code, built on every platform.
namespace ReplacementCommit
{

// System error codes the steps tell apart (winerror.h).
namespace SystemError
{
constexpr SystemErrorNumber None = 0;
constexpr SystemErrorNumber FileNotFound = 2; // ERROR_FILE_NOT_FOUND
constexpr SystemErrorNumber AccessDenied = 5; // ERROR_ACCESS_DENIED
constexpr SystemErrorNumber SharingViolation = 32; // ERROR_SHARING_VIOLATION
constexpr SystemErrorNumber LockViolation = 33; // ERROR_LOCK_VIOLATION
constexpr SystemErrorNumber UnableToRemoveReplaced = 1175; // ERROR_UNABLE_TO_REMOVE_REPLACED
constexpr SystemErrorNumber UnableToMoveReplacement = 1176; // ERROR_UNABLE_TO_MOVE_REPLACEMENT
constexpr SystemErrorNumber UnableToMoveReplacement2 = 1177; // ERROR_UNABLE_TO_MOVE_REPLACEMENT_2
} // namespace SystemError

// A search indexer, a virus scanner, a synchronisation client or the shell's preview may hold a
// file for a moment without sharing it; a call that meets one is tried again for about a second
// before its failure counts.
constexpr int BusyTries = 10;
constexpr int BusyPauseMs = 100;

// Whether the failure is one such a brief open causes.
bool IsBusy(SystemErrorNumber error);

// The system's file calls the commit makes; each answers with the system's error code, None on
// success. Paths are in the form the system's calls take.
class FileCalls
{
public:
    virtual ~FileCalls() = default;
    // ReplaceFileW(target, replacement, backup, REPLACEFILE_IGNORE_MERGE_ERRORS).
    virtual SystemErrorNumber Replace(const QString &target, const QString &replacement, const QString &backup) = 0;
    // MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH).
    virtual SystemErrorNumber Move(const QString &from, const QString &to) = 0;
    // DeleteFileW(path).
    virtual SystemErrorNumber Delete(const QString &path) = 0;
    // CreateFileW(path, GENERIC_WRITE, no sharing, CREATE_NEW), closed again at once.
    virtual SystemErrorNumber CreateNew(const QString &path) = 0;
    // Whether a file of that name exists (GetFileAttributesW).
    virtual bool Exists(const QString &path) = 0;
    // Sleep(milliseconds). Replaced in tests so that no test waits for a retry.
    virtual void Pause(int milliseconds) = 0;
};

// Runs the call until it succeeds, fails otherwise than busy, or has been busy BusyTries times,
// pausing between tries; gives its last answer.
SystemErrorNumber RetryWhileBusy(FileCalls &calls, const std::function<SystemErrorNumber()> &call);

// The names of one commit: the file replaced, the finished new file beside it, and the name under
// which the old file is kept until the new one has taken its place.
struct Names {
    QString target;
    QString replacement;
    QString backup;
};

// Puts the replacement under the target's name. Whatever the calls answer, the target's name ends
// up with the old bytes or with the new ones, never with neither: an old file that the replacing
// call had already renamed gets its name back when the new file cannot take it, and a new file
// that alone is left is moved into place. A file that holds the only copy of either is never
// deleted. The leftovers of a commit that worked (the backup) go.
// Throws FileCreateError with the failing call's error and shownPath when the new bytes did not
// take the target's name.
void Commit(FileCalls &calls, const Names &names, bool targetExisted, const QString &shownPath);

// Whether files can be replaced in a folder: a file of the given name is created, closed and
// deleted by name, as a replacement does with its own files. Creation alone proves nothing: an
// access list may let a user create files that he may not delete or rename afterwards, and the
// handle that created a file may delete it where no other may. A probe file that could not be
// deleted stays behind, and the folder counts as unwritable.
bool ProbeFolder(FileCalls &calls, const QString &probePath);

} // namespace ReplacementCommit

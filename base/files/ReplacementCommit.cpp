#include "base/files/ReplacementCommit.h"

namespace ReplacementCommit
{

namespace
{

SystemErrorNumber MoveIntoPlace(FileCalls &calls, const QString &from, const QString &to)
{
    return RetryWhileBusy(calls, [&] { return calls.Move(from, to); });
}

// A file whose bytes are needed no more goes; where the system keeps it, it stays as a stray file
// beside the target, which loses nobody anything.
void Discard(FileCalls &calls, const QString &path)
{
    if (calls.Exists(path))
        RetryWhileBusy(calls, [&] { return calls.Delete(path); });
}

// The replacing call failed; the names it left say where the old and the new bytes are.
void Recover(FileCalls &calls, const Names &names, SystemErrorNumber replaceError, const QString &shownPath)
{
    const bool replacementLeft = calls.Exists(names.replacement);
    if (calls.Exists(names.target)) {
        if (!replacementLeft) {
            // The new file took the name after all.
            Discard(calls, names.backup);
            return;
        }
        // Nothing was renamed (ERROR_UNABLE_TO_REMOVE_REPLACED, ERROR_UNABLE_TO_MOVE_REPLACEMENT with
        // a backup name, a file system without the replacing call): the new file is moved over the
        // old one. A file that stayed busy all along would refuse that too.
        const SystemErrorNumber error
            = IsBusy(replaceError) ? replaceError : MoveIntoPlace(calls, names.replacement, names.target);
        if (error != SystemError::None) {
            Discard(calls, names.replacement);
            throw FileCreateError(shownPath, error);
        }
        Discard(calls, names.backup);
        return;
    }
    // The old file has left its name: renamed to the backup (ERROR_UNABLE_TO_MOVE_REPLACEMENT_2),
    // deleted (ERROR_UNABLE_TO_MOVE_REPLACEMENT without a backup), or removed meanwhile by someone
    // else (ERROR_FILE_NOT_FOUND). The new file takes the name; failing that, the old one gets it back.
    if (replacementLeft) {
        const SystemErrorNumber error = MoveIntoPlace(calls, names.replacement, names.target);
        if (error == SystemError::None) {
            Discard(calls, names.backup);
            return;
        }
        // The new file is deleted only once the old one is back under its name.
        if (calls.Exists(names.backup) && MoveIntoPlace(calls, names.backup, names.target) == SystemError::None)
            Discard(calls, names.replacement);
        throw FileCreateError(shownPath, error);
    }
    if (calls.Exists(names.backup))
        MoveIntoPlace(calls, names.backup, names.target);
    throw FileCreateError(shownPath, replaceError);
}

} // namespace

bool IsBusy(SystemErrorNumber error)
{
    // A file open without delete sharing refuses the rename with a sharing violation; one whose
    // deletion is pending, or that is mapped for a scan, refuses it with "Access is denied".
    return error == SystemError::SharingViolation || error == SystemError::LockViolation
        || error == SystemError::AccessDenied;
}

SystemErrorNumber RetryWhileBusy(FileCalls &calls, const std::function<SystemErrorNumber()> &call)
{
    SystemErrorNumber error = call();
    for (int tries = 1; tries < BusyTries && IsBusy(error); ++tries) {
        calls.Pause(BusyPauseMs);
        error = call();
    }
    return error;
}

void Commit(FileCalls &calls, const Names &names, bool targetExisted, const QString &shownPath)
{
    if (!targetExisted) {
        const SystemErrorNumber error = MoveIntoPlace(calls, names.replacement, names.target);
        if (error != SystemError::None) {
            Discard(calls, names.replacement);
            throw FileCreateError(shownPath, error);
        }
        return;
    }
    // ReplaceFileW keeps the old file's security, creation time and attributes; with a backup name
    // it renames the old file before the new one takes its place, so that every failure leaves the
    // old bytes under one of the two names.
    const SystemErrorNumber error
        = RetryWhileBusy(calls, [&] { return calls.Replace(names.target, names.replacement, names.backup); });
    if (error == SystemError::None) {
        Discard(calls, names.backup);
        return;
    }
    Recover(calls, names, error, shownPath);
}

bool ProbeFolder(FileCalls &calls, const QString &probePath)
{
    if (calls.CreateNew(probePath) != SystemError::None)
        return false;
    return RetryWhileBusy(calls, [&] { return calls.Delete(probePath); }) == SystemError::None;
}

} // namespace ReplacementCommit

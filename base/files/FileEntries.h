#pragma once

#include <QString>

// A folder's entries through the system's own calls (FileEntriesPosix.cpp, FileEntriesWindows.cpp);
// on Windows each takes the path in WindowsCallPath's form, so that a name beyond MAX_PATH that one
// call made is reached by every other.

// Whether a file of that name exists.
bool FileExists(const QString &path);

// Removes the file where there is one; one that cannot be removed stays, and only a later run
// notices (a journal or a part of an output, which the next run reads or replaces).
void RemoveFile(const QString &path);

// Puts the folder's entries on the disk, so that a file renamed or linked into it keeps its name
// through a power cut before anything after it is undone: the step after it (removing the journal
// that could rebuild the file, telling the user a new register exists) relies on the name, so a
// failure throws TallimarError with the system's text. A file system that cannot sync a folder
// (EINVAL, EOPNOTSUPP) has nothing to put on the disk for it. On Windows, which documents no call
// that syncs a folder's entries alone, the moves ask the system to write them through
// (MOVEFILE_WRITE_THROUGH) and this does nothing.
void SyncFolder(const QString &folder);

// Whether this user can create, and remove again, files in the folder, as the system decides it for
// him: access(2) on POSIX systems (root may write in a folder of root's where an ordinary user may
// not, and nobody in a read-only mount); on Windows, where a folder's read-only attribute says
// nothing and its access list decides, a file is made there and removed by name.
bool FolderTakesFiles(const QString &folder);

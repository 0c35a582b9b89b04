#pragma once

#include <QString>

// The system's own calls on the files beside an output that store/ does not make
// (SideFilesPosix.cpp, SideFilesWindows.cpp); on Windows each takes the path in WindowsCallPath's
// form.

// Whether a file of that name exists.
bool SideFileExists(const QString &path);

// Removes the file; one that cannot be removed stays, and only a later run notices.
void RemoveSideFile(const QString &path);

// Puts the folder's entries on the disk, so that a file renamed into it keeps its name through a
// power cut before anything after it is undone (POSIX: fsync of the folder; Windows' own file
// system journals the rename that the replacement writes through).
void SyncFolder(const QString &folder);

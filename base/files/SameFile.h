#pragma once

#include <QString>

// Whether the two paths name one file, links followed: the same device and inode on POSIX systems
// (SameFilePosix.cpp), the same volume serial number and file ID on Windows (SameFileWindows.cpp).
// Two names of one file (a link, a hard link, another spelling of the path) are one file; a path
// where no file exists is the same file as none.
bool IsSameFile(const QString &first, const QString &second);

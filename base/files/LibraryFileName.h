#pragma once

#include <QByteArray>
#include <QString>

// The name of a file or folder as a C library's fopen takes it (libxlsxwriter opens its files so):
// on Linux the file system's bytes; on Windows, where MinGW's fopen reads a name in the ANSI code
// page, that code page's bytes, or the short (8.3) name of an existing file or folder whose name the
// code page cannot spell. Throws TallimarError where neither names it.
QByteArray LibraryFileName(const QString &path);

#pragma once

#include <QString>

// The files a range scan with -o FILE keeps beside FILE, in the same folder: its journal
// (FILE.journal, ScanJournal.h), its lock while a run writes it (FILE.lock), and what a run that
// did not complete kept (FILE.partial), which leaves FILE as it was.
QString LockPath(const QString &outputPath);
QString PartialPath(const QString &outputPath);

// The full path as tallimar-cli's own Windows file calls on these files take it: in native
// notation and the extended-length form, as store/ gives every path to the system, so that a file
// beyond MAX_PATH that one call made is reached by every other. Plain code, built on every
// platform so that the form is tested everywhere.
QString WindowsCallPath(const QString &fullPath);

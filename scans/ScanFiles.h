#pragma once

#include <QString>

// The files a range scan with -o FILE keeps beside FILE, in the same folder: its journal
// (FILE.journal, ScanJournal.h), its lock while a run writes it (FILE.lock), and what a run that
// did not complete kept (FILE.partial), which leaves FILE as it was.
QString LockPath(const QString &outputPath);
QString PartialPath(const QString &outputPath);

#pragma once

#include <QString>

// The files a range scan with -o FILE keeps beside FILE, in the same folder: its journal
// (FILE.journal, ScanJournal.h), its lock while a run writes it (FILE.lock), and what a run that
// did not complete kept (FILE.partial), which leaves FILE as it was.
QString LockPath(const QString &outputPath);
QString PartialPath(const QString &outputPath);

// Refuses, with ScanRefusal, an output whose file or side file (journal, lock, part) is the local
// register at registerPath or its write-ahead log or shared-memory file: writing it would replace
// the register. Compared as files, so that a link or another spelling of the path is caught; a
// register not made yet is compared by its full path, its folder's links followed.
void RefuseLocalRegisterOutput(const QString &outputPath, const QString &registerPath);

// Refuses, with ScanRefusal, an output whose file or side file is the file the run reads its input
// from (a list of names): writing it would replace what the run, and its --resume, read.
void RefuseInputAsOutput(const QString &outputPath, const QString &inputPath);

#pragma once

#include "scans/ScanRefusal.h"

#include <QString>
#include <memory>

class FileLock;

// The lock of an output while one run writes it and its journal: FILE.lock held exclusively
// (flock on POSIX systems; on Windows a handle that shares the file with nobody) from before the
// journal is read until the run ends, so that two runs never append to one journal. The system lets
// go of it when the process ends in any way; the file goes with the object (on Windows with the
// handle): a FileLock (base/files).
class OutputLock
{
public:
    // Throws OutputLockHeldError when another run holds the lock, FileCreateError when the lock
    // file cannot be made.
    explicit OutputLock(const QString &outputPath);
    ~OutputLock();
    OutputLock(const OutputLock &) = delete;
    OutputLock &operator=(const OutputLock &) = delete;

private:
    std::unique_ptr<FileLock> m_lock;
};

// Another run writes the output: the command is refused at once, the journal untouched.
class OutputLockHeldError : public ScanRefusal
{
public:
    explicit OutputLockHeldError(const QString &outputPath);
};

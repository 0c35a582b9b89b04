#pragma once

#include <QString>
#include <memory>

// A file held exclusively by this process while the object lives (flock on POSIX systems; on
// Windows a handle that shares the file with nobody): the system lets go of it when the process
// ends in any way, and the file goes with the object (on Windows with the handle).
// FileLockPosix.cpp, FileLockWindows.cpp.
class FileLock
{
public:
    // The lock of the file at path, created where there is none; nothing when another process
    // holds it. Throws FileCreateError when the file cannot be made or locked.
    static std::unique_ptr<FileLock> Take(const QString &path);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

private:
    class Handle;
    explicit FileLock(std::unique_ptr<Handle> handle);
    std::unique_ptr<Handle> m_handle;
};

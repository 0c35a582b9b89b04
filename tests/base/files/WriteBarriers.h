#pragma once

// Ways for the store tests to make a write fail, one implementation per platform
// (WriteBarriersPosix.cpp, WriteBarriersWindows.cpp). Each barrier says whether it holds: the
// tests may run as root, whom permission bits do not stop, or under a system that does not
// enforce what the barrier sets.

#include <QString>
#include <memory>

namespace WriteBarriers
{

// A folder in which no file can be created or renamed while this object lives: on POSIX systems
// without write permission, and for root also immutable (where the file system and the rights
// allow it); on Windows denied to everyone by its access control list.
class UnwritableFolder
{
public:
    explicit UnwritableFolder(const QString &path);
    UnwritableFolder(const UnwritableFolder &) = delete;
    UnwritableFolder &operator=(const UnwritableFolder &) = delete;
    ~UnwritableFolder();

    // False when nothing could stop this user from writing in the folder.
    bool Holds() const;
    // Why the barrier does not hold, for the test's skip note.
    QString Why() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Files cannot grow beyond the given size while this object lives: the system fails a write part
// way through the bytes, as a full disk does.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(long long bytes);
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    ~FileSizeLimit();

    bool Holds() const;
    QString Why() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The file held open by another program that shares it with nobody, as an editor or a spreadsheet
// may hold an earlier export.
class LockedFile
{
public:
    explicit LockedFile(const QString &path);
    LockedFile(const LockedFile &) = delete;
    LockedFile &operator=(const LockedFile &) = delete;
    ~LockedFile();

    bool Holds() const;
    QString Why() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace WriteBarriers

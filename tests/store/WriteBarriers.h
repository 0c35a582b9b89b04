#pragma once

// Ways for the store tests to make a write fail. The tests may run as root, whom permission bits
// do not stop; the immutable flag of the file system stops every user, root included.

#include <QFile>
#include <QString>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace WriteBarriers
{

inline bool RunsAsRoot()
{
    return ::geteuid() == 0;
}

// A folder in which no file can be created or renamed while this object lives: without write
// permission, and for root also immutable (where the file system and the rights allow it).
class UnwritableFolder
{
public:
    explicit UnwritableFolder(const QString &path)
        : m_path(QFile::encodeName(path))
    {
        ::chmod(m_path.constData(), 0555);
        if (RunsAsRoot())
            m_immutable = SetImmutable(true);
    }
    UnwritableFolder(const UnwritableFolder &) = delete;
    UnwritableFolder &operator=(const UnwritableFolder &) = delete;
    ~UnwritableFolder()
    {
        if (m_immutable)
            SetImmutable(false);
        ::chmod(m_path.constData(), 0755);
    }

    // False when nothing could stop this user from writing in the folder.
    bool Holds() const { return !RunsAsRoot() || m_immutable; }

private:
    bool SetImmutable(bool on) const
    {
        const int descriptor = ::open(m_path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(descriptor);
        return done;
    }

    QByteArray m_path;
    bool m_immutable = false;
};

} // namespace WriteBarriers

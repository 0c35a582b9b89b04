#include "base/files/WriteBarriers.h"

#include <QFile>
#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace WriteBarriers
{

namespace
{

bool RunsAsRoot()
{
    return ::geteuid() == 0;
}

} // namespace

struct UnwritableFolder::State {
    QByteArray path;
    bool immutable = false;

    bool SetImmutable(bool on) const
    {
        const int descriptor = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(descriptor);
        return done;
    }
};

UnwritableFolder::UnwritableFolder(const QString &path)
    : m_state(new State { QFile::encodeName(path) })
{
    ::chmod(m_state->path.constData(), 0555);
    if (RunsAsRoot())
        m_state->immutable = m_state->SetImmutable(true);
}

UnwritableFolder::~UnwritableFolder()
{
    if (m_state->immutable)
        m_state->SetImmutable(false);
    ::chmod(m_state->path.constData(), 0755);
}

bool UnwritableFolder::Holds() const
{
    return !RunsAsRoot() || m_state->immutable;
}

QString UnwritableFolder::Why() const
{
    return QStringLiteral("running as root on a file system without the immutable flag: root may write anywhere");
}

// The system fails a write beyond the limit with EFBIG, as a full disk fails it with ENOSPC; the
// signal it sends as well is ignored meanwhile.
struct FileSizeLimit::State {
    rlimit saved {};
    void (*savedHandler)(int) = nullptr;
};

FileSizeLimit::FileSizeLimit(long long bytes)
    : m_state(new State)
{
    ::getrlimit(RLIMIT_FSIZE, &m_state->saved);
    m_state->savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_state->saved;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &m_state->saved);
    std::signal(SIGXFSZ, m_state->savedHandler);
}

bool FileSizeLimit::Holds() const
{
    return true;
}

QString FileSizeLimit::Why() const
{
    return {};
}

struct LockedFile::State {
};

LockedFile::LockedFile(const QString & /*unused*/)
    : m_state(new State)
{
}

LockedFile::~LockedFile() = default;

bool LockedFile::Holds() const
{
    return false;
}

QString LockedFile::Why() const
{
    return QStringLiteral("POSIX systems have no open without sharing: another program's open file can be replaced");
}

} // namespace WriteBarriers

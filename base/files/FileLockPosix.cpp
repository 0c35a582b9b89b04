#include "base/files/FileLock.h"
#include "base/files/FileReplacement.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace
{

// A run that ends removes the lock file it held; a run that opened that file just before tries
// the new one, this many times at most before it counts the lock as held.
constexpr int MaxLockTries = 10;

bool SameFile(int descriptor, const QByteArray &name)
{
    struct stat opened {
    };
    struct stat named {
    };
    return ::fstat(descriptor, &opened) == 0 && ::stat(name.constData(), &named) == 0 && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino;
}

} // namespace

class FileLock::Handle
{
public:
    Handle(QByteArray name, int descriptor)
        : m_name(std::move(name))
        , m_descriptor(descriptor)
    {
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    // Removed while still held, so that no other run locks a file that is about to go.
    ~Handle()
    {
        ::unlink(m_name.constData());
        ::close(m_descriptor);
    }

private:
    QByteArray m_name;
    int m_descriptor;
};

FileLock::FileLock(std::unique_ptr<Handle> handle)
    : m_handle(std::move(handle))
{
}

FileLock::~FileLock() = default;

std::unique_ptr<FileLock> FileLock::Take(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < MaxLockTries; ++attempt) {
        const int descriptor = ::open(name.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
        if (descriptor < 0)
            throw FileCreateError(QFileInfo(path).absoluteFilePath(), errno);
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(descriptor);
            if (error == EWOULDBLOCK)
                return nullptr;
            throw FileCreateError(QFileInfo(path).absoluteFilePath(), error);
        }
        // The file locked must be the one that bears the name now, not one an ending run removed.
        if (SameFile(descriptor, name))
            return std::unique_ptr<FileLock>(new FileLock(std::make_unique<Handle>(name, descriptor)));
        ::close(descriptor);
    }
    return nullptr;
}

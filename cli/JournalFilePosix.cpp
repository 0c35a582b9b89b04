#include "cli/JournalFile.h"
#include "store/FileReplacement.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

class JournalFile::Handle
{
public:
    int descriptor = -1;
};

JournalFile::JournalFile(const QString &path)
    : m_handle(std::make_unique<Handle>())
{
    m_handle->descriptor = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (m_handle->descriptor < 0)
        throw FileCreateError(QFileInfo(path).absoluteFilePath(), errno);
}

JournalFile::~JournalFile()
{
    ::close(m_handle->descriptor);
}

// fdatasync: the line's bytes and the file's new length are on the disk.
void JournalFile::Append(const QByteArray &bytes)
{
    const char *next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(m_handle->descriptor, next, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw StreamWriteError();
        next += written;
        left -= written;
    }
    if (::fdatasync(m_handle->descriptor) != 0)
        throw StreamWriteError();
}

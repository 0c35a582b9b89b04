#include "base/files/AppendFile.h"
#include "base/files/FileReplacement.h"
#include "base/files/WriteAll.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

class AppendFile::Handle
{
public:
    int descriptor = -1;
};

AppendFile::AppendFile(const QString &path)
    : m_handle(std::make_unique<Handle>())
{
    m_handle->descriptor = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (m_handle->descriptor < 0)
        throw FileCreateError(QFileInfo(path).absoluteFilePath(), errno);
}

AppendFile::~AppendFile()
{
    ::close(m_handle->descriptor);
}

// fdatasync: the file's bytes, this line's and the unflushed ones before it, and its new length are
// on the disk.
void AppendFile::Append(const QByteArray &bytes, AppendFlush flush)
{
    WriteAll(m_handle->descriptor, bytes);
    if (flush == AppendFlush::Now && ::fdatasync(m_handle->descriptor) != 0)
        throw StreamWriteError(errno);
}

#include "cli/JournalFile.h"
#include "store/DescriptorWrite.h"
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

// fdatasync: the file's bytes, this line's and the unflushed ones before it, and its new length are
// on the disk.
void JournalFile::Append(const QByteArray &bytes, JournalFlush flush)
{
    WriteAllToDescriptor(m_handle->descriptor, bytes);
    if (flush == JournalFlush::Now && ::fdatasync(m_handle->descriptor) != 0)
        throw StreamWriteError();
}

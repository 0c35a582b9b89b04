#include "base/files/AppendFile.h"
#include "base/files/ExtendedLengthPath.h"
#include "base/files/FileReplacement.h"
#include "base/files/WriteAll.h"

#include <QDir>
#include <QFileInfo>
#include <windows.h>

class AppendFile::Handle
{
public:
    HANDLE file = INVALID_HANDLE_VALUE;
};

// FILE_APPEND_DATA alone: every write goes to the end of the file. Others may read it meanwhile.
// The path in the form that made the file, also beyond MAX_PATH.
AppendFile::AppendFile(const QString &path)
    : m_handle(std::make_unique<Handle>())
{
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    m_handle->file = CreateFileW(reinterpret_cast<const wchar_t *>(WindowsCallPath(fullPath).utf16()), FILE_APPEND_DATA,
        FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_handle->file == INVALID_HANDLE_VALUE)
        throw FileCreateError(QDir::toNativeSeparators(fullPath), static_cast<SystemErrorNumber>(GetLastError()));
}

AppendFile::~AppendFile()
{
    CloseHandle(m_handle->file);
}

// FlushFileBuffers: the line, and the unflushed ones before it, are on the disk.
void AppendFile::Append(const QByteArray &bytes, AppendFlush flush)
{
    WriteAll(reinterpret_cast<NativeFile>(m_handle->file), bytes);
    if (flush == AppendFlush::Now && !FlushFileBuffers(m_handle->file))
        throw StreamWriteError(static_cast<SystemErrorNumber>(GetLastError()));
}

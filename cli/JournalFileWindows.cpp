#include "cli/JournalFile.h"
#include "cli/OutputFiles.h"
#include "store/FileReplacement.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <windows.h>

class JournalFile::Handle
{
public:
    HANDLE file = INVALID_HANDLE_VALUE;
};

// FILE_APPEND_DATA alone: every write goes to the end of the file. Others may read it meanwhile.
// The path in the form that made the journal, also beyond MAX_PATH.
JournalFile::JournalFile(const QString &path)
    : m_handle(std::make_unique<Handle>())
{
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    m_handle->file = CreateFileW(reinterpret_cast<const wchar_t *>(WindowsCallPath(fullPath).utf16()), FILE_APPEND_DATA,
        FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_handle->file == INVALID_HANDLE_VALUE)
        throw FileCreateError(QDir::toNativeSeparators(fullPath), static_cast<SystemErrorNumber>(GetLastError()));
}

JournalFile::~JournalFile()
{
    CloseHandle(m_handle->file);
}

// FlushFileBuffers: the line, and the unflushed ones before it, are on the disk before the next
// page is fetched.
void JournalFile::Append(const QByteArray &bytes, JournalFlush flush)
{
    const char *next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const DWORD portion = static_cast<DWORD>(std::min<qsizetype>(left, 1 << 20));
        DWORD written = 0;
        if (!WriteFile(m_handle->file, next, portion, &written, nullptr) || written == 0)
            throw StreamWriteError();
        next += written;
        left -= written;
    }
    if (flush == JournalFlush::Now && !FlushFileBuffers(m_handle->file))
        throw StreamWriteError();
}

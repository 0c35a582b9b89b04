#include "base/files/ExtendedLengthPath.h"
#include "base/files/FileLock.h"
#include "base/files/FileReplacement.h"

#include <QDir>
#include <QFileInfo>
#include <windows.h>

class FileLock::Handle
{
public:
    explicit Handle(HANDLE file)
        : m_file(file)
    {
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    ~Handle() { CloseHandle(m_file); }

private:
    HANDLE m_file;
};

FileLock::FileLock(std::unique_ptr<Handle> handle)
    : m_handle(std::move(handle))
{
}

FileLock::~FileLock() = default;

// Shared with nobody: another process's open fails with a sharing violation while this handle
// lives. The system deletes the file once the handle is closed, also when the process is ended.
std::unique_ptr<FileLock> FileLock::Take(const QString &path)
{
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t *>(WindowsCallPath(fullPath).utf16()),
        GENERIC_READ | DELETE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_SHARING_VIOLATION)
            return nullptr;
        throw FileCreateError(QDir::toNativeSeparators(fullPath), static_cast<SystemErrorNumber>(error));
    }
    return std::unique_ptr<FileLock>(new FileLock(std::make_unique<Handle>(file)));
}

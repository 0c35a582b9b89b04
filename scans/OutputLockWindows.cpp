#include "base/files/ExtendedLengthPath.h"
#include "base/files/FileReplacement.h"
#include "scans/OutputLock.h"
#include "scans/ScanFiles.h"

#include <QDir>
#include <QFileInfo>
#include <windows.h>

class OutputLock::Handle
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

// Shared with nobody: another run's open fails with a sharing violation while this handle lives.
// The system deletes the file once the handle is closed, also when the process is ended.
OutputLock::OutputLock(const QString &outputPath)
{
    const QString fullPath = QFileInfo(LockPath(outputPath)).absoluteFilePath();
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t *>(WindowsCallPath(fullPath).utf16()),
        GENERIC_READ | DELETE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_SHARING_VIOLATION)
            throw OutputLockHeldError(outputPath);
        throw FileCreateError(QDir::toNativeSeparators(fullPath), static_cast<SystemErrorNumber>(error));
    }
    m_handle = std::make_unique<Handle>(file);
}

OutputLock::~OutputLock() = default;

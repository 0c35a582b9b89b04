#include "base/files/SystemFileCalls.h"

#include <windows.h>

namespace
{

const wchar_t *Wide(const QString &path)
{
    return reinterpret_cast<const wchar_t *>(path.utf16());
}

SystemErrorNumber LastError()
{
    return static_cast<SystemErrorNumber>(GetLastError());
}

SystemErrorNumber Answer(BOOL succeeded)
{
    return succeeded ? ReplacementCommit::SystemError::None : LastError();
}

class Win32FileCalls : public ReplacementCommit::FileCalls
{
public:
    SystemErrorNumber Replace(const QString &target, const QString &replacement, const QString &backup) override
    {
        return Answer(ReplaceFileW(
            Wide(target), Wide(replacement), Wide(backup), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr));
    }

    SystemErrorNumber Move(const QString &from, const QString &to) override
    {
        return Answer(MoveFileExW(Wide(from), Wide(to), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    }

    SystemErrorNumber Delete(const QString &path) override { return Answer(DeleteFileW(Wide(path))); }

    SystemErrorNumber CreateNew(const QString &path) override
    {
        const HANDLE file
            = CreateFileW(Wide(path), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return LastError();
        return Answer(CloseHandle(file));
    }

    bool Exists(const QString &path) override { return GetFileAttributesW(Wide(path)) != INVALID_FILE_ATTRIBUTES; }

    void Pause(int milliseconds) override { Sleep(static_cast<DWORD>(milliseconds)); }
};

} // namespace

ReplacementCommit::FileCalls &SystemFileCalls()
{
    static Win32FileCalls calls;
    return calls;
}

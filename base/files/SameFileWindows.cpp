#include "base/files/ExtendedLengthPath.h"
#include "base/files/SameFile.h"

#include <QFileInfo>
#include <optional>
#include <windows.h>

namespace
{

struct FileIdentity {
    DWORD volumeSerialNumber = 0;
    DWORD fileIndexHigh = 0;
    DWORD fileIndexLow = 0;

    bool operator==(const FileIdentity &) const = default;
};

// No access asked (0) is enough to read a file's metadata, and sharing everything disturbs no
// writer that has it open; CreateFileW follows symbolic links unless told otherwise.
std::optional<FileIdentity> IdentityOf(const QString &path)
{
    const QString systemPath = WindowsCallPath(QFileInfo(path).absoluteFilePath());
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t *>(systemPath.utf16()), 0,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
        nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information {};
    const BOOL read = GetFileInformationByHandle(file, &information);
    CloseHandle(file);
    if (!read)
        return std::nullopt;
    // The volume's serial number and the file index together name one file on the machine.
    return FileIdentity { information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow };
}

} // namespace

bool IsSameFile(const QString &first, const QString &second)
{
    const std::optional<FileIdentity> firstIdentity = IdentityOf(first);
    const std::optional<FileIdentity> secondIdentity = IdentityOf(second);
    return firstIdentity && secondIdentity && *firstIdentity == *secondIdentity;
}

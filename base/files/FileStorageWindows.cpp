#include "base/TallimarError.h"
#include "base/files/FileEntries.h"
#include "base/files/FileStorage.h"
#include "base/files/SystemError.h"

#include <QDir>
#include <QFileInfo>
#include <string>
#include <vector>
#include <windows.h>

namespace
{

std::wstring NativeName(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdWString();
}

// \\server\share\... and \\?\UNC\server\share\...; \\?\C:\ and \\.\ name local things.
bool IsUncName(const std::wstring &name)
{
    return name.starts_with(L"\\\\?\\UNC\\")
        || (name.starts_with(L"\\\\") && !name.starts_with(L"\\\\?\\") && !name.starts_with(L"\\\\.\\"));
}

// The root of the volume the path lies on, with its trailing backslash ("C:\", "\\server\share\"),
// as GetDriveTypeW and GetVolumeInformationW take it; empty where the system cannot tell.
std::wstring VolumeRoot(const std::wstring &name)
{
    std::vector<wchar_t> root(name.size() + MAX_PATH + 1);
    if (!GetVolumePathNameW(name.c_str(), root.data(), DWORD(root.size())))
        return {};
    return root.data();
}

} // namespace

FileStorage StorageOf(const QString &path)
{
    const std::wstring file = NativeName(path);
    const std::wstring place = QFileInfo::exists(path) ? file : NativeName(NearestExistingFolder(path));
    FileStorage storage;
    storage.network = IsUncName(place);
    const std::wstring root = VolumeRoot(place);
    if (!root.empty()) {
        const UINT driveType = GetDriveTypeW(root.c_str());
        storage.network = storage.network || driveType == DRIVE_REMOTE;
        storage.readOnly = driveType == DRIVE_CDROM;
        DWORD flags = 0;
        if (GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr, &flags, nullptr, 0))
            storage.readOnly = storage.readOnly || (flags & FILE_READ_ONLY_VOLUME) != 0;
    }
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        storage.readOnly = true;
    if (!storage.readOnly)
        storage.readOnly = !FolderTakesFiles(NearestExistingFolder(path));
    return storage;
}

bool PlaceNewFile(const QString &newPath, const QString &path)
{
    // Without MOVEFILE_REPLACE_EXISTING the move fails where the name is taken; write-through
    // returns only once the move is on the disk.
    if (MoveFileExW(NativeName(newPath).c_str(), NativeName(path).c_str(), MOVEFILE_WRITE_THROUGH))
        return true;
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
        return false;
    throw TallimarError(SystemErrorText(static_cast<SystemErrorNumber>(error)));
}

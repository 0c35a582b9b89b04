#include "cli/OutputFiles.h"
#include "cli/SideFiles.h"

#include <QFileInfo>
#include <windows.h>

namespace
{

QString SystemPath(const QString &path)
{
    return WindowsCallPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

bool SideFileExists(const QString &path)
{
    return GetFileAttributesW(reinterpret_cast<const wchar_t *>(SystemPath(path).utf16())) != INVALID_FILE_ATTRIBUTES;
}

void RemoveSideFile(const QString &path)
{
    DeleteFileW(reinterpret_cast<const wchar_t *>(SystemPath(path).utf16()));
}

// Windows documents no call that syncs a folder's entries alone; the replacement's moves ask the
// system to write them through (MOVEFILE_WRITE_THROUGH).
void SyncFolder(const QString &) { }

#include "base/files/ExtendedLengthPath.h"
#include "base/files/FileEntries.h"
#include "base/files/SystemFileCalls.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <windows.h>

namespace
{

QString SystemPath(const QString &path)
{
    return WindowsCallPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

bool FileExists(const QString &path)
{
    return GetFileAttributesW(reinterpret_cast<const wchar_t *>(SystemPath(path).utf16())) != INVALID_FILE_ATTRIBUTES;
}

void RemoveFile(const QString &path)
{
    DeleteFileW(reinterpret_cast<const wchar_t *>(SystemPath(path).utf16()));
}

void SyncFolder(const QString &) { }

// Created, closed and deleted by name, as a replacement does with its own files: an access list may
// let a user create files that he may not delete afterwards (ReplacementCommit::ProbeFolder).
bool FolderTakesFiles(const QString &folder)
{
    const QString probe = QDir(folder).absoluteFilePath(
        QStringLiteral("tallimar-probe.%1~").arg(QRandomGenerator::global()->generate() & 0xffffff, 0, 16));
    return ReplacementCommit::ProbeFolder(SystemFileCalls(), SystemPath(probe));
}

#include "store/ConfigLocation.h"

#include <QDir>
#include <QRandomGenerator>
#include <windows.h>

// The folder's attributes say nothing of who may write in it (the read-only attribute of a folder
// does not stop writes; its access control list does), so the system is asked by creating a file
// there that goes again when its handle is closed.
bool FolderWritable(const QString &folder)
{
    const QString probe = QDir::toNativeSeparators(QDir(folder).filePath(
        QStringLiteral("cfg.ini.%1~").arg(QRandomGenerator::global()->generate() & 0xffffff, 0, 16)));
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t *>(probe.utf16()), GENERIC_WRITE, 0, nullptr,
        CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

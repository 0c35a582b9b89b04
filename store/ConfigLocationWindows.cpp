#include "store/ConfigLocation.h"

#include "store/ExtendedLengthPath.h"
#include "store/SystemFileCalls.h"

#include <QDir>
#include <QRandomGenerator>

// The folder's attributes say nothing of who may write in it (the read-only attribute of a folder
// does not stop writes; its access control list does), so the system is asked by doing there what
// a store of cfg.ini does: a file is created, closed and deleted by name.
bool FolderWritable(const QString &folder)
{
    const QString probe = QDir(folder).absoluteFilePath(
        QStringLiteral("cfg.ini.%1~").arg(QRandomGenerator::global()->generate() & 0xffffff, 0, 16));
    return ReplacementCommit::ProbeFolder(SystemFileCalls(), ExtendedLengthPath(QDir::toNativeSeparators(probe)));
}

#include "base/TallimarError.h"
#include "base/files/FileEntries.h"
#include "base/files/FileStorage.h"
#include "base/files/SystemError.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace
{

bool IsNetworkType(unsigned long type)
{
    switch (type & 0xffffffffUL) {
    case NFS_SUPER_MAGIC:
    case SMB_SUPER_MAGIC:
    case CIFS_SUPER_MAGIC:
    case SMB2_SUPER_MAGIC:
    case AFS_SUPER_MAGIC:
    case AFS_FS_MAGIC:
    case CEPH_SUPER_MAGIC:
    case CODA_SUPER_MAGIC:
    case V9FS_MAGIC:
        return true;
    default:
        return false;
    }
}

} // namespace

FileStorage StorageOf(const QString &path)
{
    const QFileInfo file(path);
    const QString folder = NearestExistingFolder(path);
    const QByteArray folderName = QFile::encodeName(folder);
    FileStorage storage;
    struct statfs fileSystem {
    };
    if (::statfs(folderName.constData(), &fileSystem) == 0)
        storage.network = IsNetworkType(static_cast<unsigned long>(fileSystem.f_type));
    struct statvfs volume {
    };
    const bool readOnlyMount = ::statvfs(folderName.constData(), &volume) == 0 && ((volume.f_flag & ST_RDONLY) != 0U);
    // SQLite writes its journal beside the file, so the folder must take new files too.
    const bool fileWritable = !file.exists() || ::access(QFile::encodeName(path).constData(), W_OK) == 0;
    storage.readOnly = readOnlyMount || !fileWritable || ::access(folderName.constData(), W_OK) != 0;
    return storage;
}

bool PlaceNewFile(const QString &newPath, const QString &path)
{
    const QByteArray from = QFile::encodeName(newPath);
    const QByteArray to = QFile::encodeName(path);
    // A hard link is made only where no file has the name; the file systems without links get a
    // rename, after a look that leaves the moment between the look and the rename open.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
    } else if (errno == EEXIST) {
        return false;
    } else if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS) {
        if (QFileInfo::exists(path))
            return false;
        if (::rename(from.constData(), to.constData()) != 0)
            throw TallimarError(SystemErrorText(errno));
    } else {
        throw TallimarError(SystemErrorText(errno));
    }
    SyncFolder(QFileInfo(path).absolutePath());
    return true;
}

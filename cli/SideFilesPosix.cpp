#include "cli/SideFiles.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool SideFileExists(const QString &path)
{
    struct stat status {
    };
    return ::stat(QFile::encodeName(path).constData(), &status) == 0;
}

void RemoveSideFile(const QString &path)
{
    ::unlink(QFile::encodeName(path).constData());
}

// A file system that cannot sync a folder (EINVAL) has nothing to put on the disk for it; the
// output's own bytes were synced before their rename.
void SyncFolder(const QString &folder)
{
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

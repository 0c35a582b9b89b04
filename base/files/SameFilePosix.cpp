#include "base/files/SameFile.h"

#include <QFile>
#include <sys/stat.h>

bool IsSameFile(const QString &first, const QString &second)
{
    struct stat firstStatus {
    };
    struct stat secondStatus {
    };
    // stat(2) follows symbolic links, so a link is judged by the file it leads to.
    if (stat(QFile::encodeName(first).constData(), &firstStatus) != 0
        || stat(QFile::encodeName(second).constData(), &secondStatus) != 0)
        return false;
    return firstStatus.st_dev == secondStatus.st_dev && firstStatus.st_ino == secondStatus.st_ino;
}

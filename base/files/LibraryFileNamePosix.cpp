#include "base/files/LibraryFileName.h"

#include <QFile>

QByteArray LibraryFileName(const QString &path)
{
    return QFile::encodeName(path);
}

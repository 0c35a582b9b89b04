#include "store/LibraryFileName.h"

#include <QFile>

QByteArray LibraryFileName(const QString &path)
{
    return QFile::encodeName(path);
}

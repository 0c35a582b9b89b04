#include "base/files/FileStorage.h"

#include <QDir>
#include <QFileInfo>

QString NearestExistingFolder(const QString &path)
{
    QFileInfo folder(QFileInfo(path).absolutePath());
    while (!folder.exists() && !folder.isRoot())
        folder = QFileInfo(folder.absolutePath());
    return folder.absoluteFilePath();
}

QString FileBehindLinks(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isSymbolicLink())
        return path;
    const QString target = file.canonicalFilePath();
    return target.isEmpty() ? file.symLinkTarget() : target;
}

#include "store/ConfigLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace
{
QString WithSeparator(QString folder)
{
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}
} // namespace

// The test is the system's own for this user (access(2)): root may write in a folder of root's
// where an ordinary user may not, and nobody may write in a read-only or immutable one.
QString ConfigFolder(const QString &programFolder, const QString &userFolder)
{
    if (QFileInfo(programFolder).isWritable())
        return WithSeparator(programFolder);
    // Where the folder cannot be made, the first store says so: "Unable to write to" its cfg.ini.
    QDir().mkpath(userFolder);
    return WithSeparator(userFolder);
}

QString UserConfigFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/tallimar");
}

QString ConfigPath()
{
    return ConfigFolder(QCoreApplication::applicationDirPath(), UserConfigFolder()) + QStringLiteral("cfg.ini");
}

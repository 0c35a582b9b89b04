#include "store/ConfigLocation.h"

#include "base/files/FileEntries.h"

#include <QCoreApplication>
#include <QDir>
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

QString ConfigFolder(const QString &programFolder, const QString &userFolder)
{
    if (FolderTakesFiles(programFolder))
        return WithSeparator(programFolder);
    // Where the folder cannot be made, the first store says so: "Unable to write to" its cfg.ini.
    QDir().mkpath(userFolder);
    return WithSeparator(userFolder);
}

QString UserConfigFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/tallimar");
}

// In the platform's notation: the path is shown in the settings file's write error.
QString ConfigPath()
{
    return QDir::toNativeSeparators(
        ConfigFolder(QCoreApplication::applicationDirPath(), UserConfigFolder()) + QStringLiteral("cfg.ini"));
}

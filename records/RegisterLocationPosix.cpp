#include "records/RegisterLocation.h"

#include <QDir>

// XDG Base Directory Specification: $XDG_DATA_HOME where it is set to an absolute path, else
// $HOME/.local/share.
QString DefaultRegisterPath()
{
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (!QDir::isAbsolutePath(dataHome))
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(dataHome + QStringLiteral("/tallimar/register.sqlite3"));
}

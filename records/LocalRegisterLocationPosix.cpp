#include "records/LocalRegisterLocation.h"

#include <QDir>

// The XDG base-directory convention: $XDG_DATA_HOME where it is set to an absolute path, else
// $HOME/.local/share.
QString DefaultLocalRegisterPath(const QProcessEnvironment &environment)
{
    QString dataHome = environment.value(QStringLiteral("XDG_DATA_HOME"));
    if (!QDir::isAbsolutePath(dataHome))
        dataHome = environment.value(QStringLiteral("HOME"), QDir::homePath()) + QStringLiteral("/.local/share");
    return QDir::cleanPath(dataHome + QStringLiteral("/tallimar/register.sqlite3"));
}

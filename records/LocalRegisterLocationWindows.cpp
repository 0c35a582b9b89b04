#include "records/LocalRegisterLocation.h"

#include <QDir>
#include <QStandardPaths>

// %LOCALAPPDATA%\tallimar\register.sqlite3: the user's data on this machine, not roaming with the
// profile (a register grows to hundreds of megabytes). Where the variable is missing, the folder
// the system names for it.
QString DefaultLocalRegisterPath(const QProcessEnvironment &environment)
{
    QString localData = environment.value(QStringLiteral("LOCALAPPDATA"));
    if (!QDir::isAbsolutePath(localData))
        localData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir::toNativeSeparators(QDir::cleanPath(localData + QStringLiteral("/tallimar/register.sqlite3")));
}

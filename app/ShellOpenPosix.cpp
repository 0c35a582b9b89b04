#include "app/ShellOpen.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

// The desktop's opener (xdg-open and its kin) knows the program registered for the file's type.
void ShellOpen(QWidget & /*unused*/, const QString &file)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

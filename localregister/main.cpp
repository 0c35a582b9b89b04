#include "base/CodePage.h"
#include "base/QtTranslations.h"
#include "localregister/LocalRegisterWindow.h"
#include "records/LocalRegisterLocation.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tallimar-local-register"));
    // The menu entry whose name and icon the desktop shows for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("tallimar-local-register"));
    InstallProgramTranslations(application, QStringLiteral("tallimar-local-register"));
    LocalRegisterWindow window({ WindowSettings::UserIniPath(), DefaultLocalRegisterPath(), AnsiCodePage() });
    window.show();
    return QApplication::exec();
}

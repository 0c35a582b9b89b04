#include "app/boxes/ApplicationTitle.h"
#include "app/StyleRegistry.h"
#include "app/TForm1.h"
#include "base/QtTranslations.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(ApplicationTitle());
    // The menu entry whose name and icon the desktop shows for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("tallimar"));
    InstallQtTranslations(application);
    // The style is chosen before the window exists, so that every control is drawn in it.
    SelectBaseStyle();
    TrySetStyle(TurquoiseGray, true);
    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}

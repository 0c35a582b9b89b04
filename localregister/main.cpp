#include "base/CodePage.h"
#include "base/QtTranslations.h"
#include "localregister/LocalRegisterWindow.h"
#include "records/LocalRegisterLocation.h"
#include "register/HttpClient.h"
#include "register/RegisterAddress.h"
#include "register/proxy/SystemProxy.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tallimar-local-register"));
    // The menu entry whose name and icon the desktop shows for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("tallimar-local-register"));
    InstallProgramTranslations(application, QStringLiteral("tallimar-local-register"));
    const QString registerPath = DefaultLocalRegisterPath();
    // The scans' journals live in the user's data folder, beside the register of tallimar-cli.
    ScanSetup scan { QFileInfo(registerPath).absolutePath() + QStringLiteral("/scans"), ServiceBase(),
        [] {
            HttpClientSettings settings = HttpClientSettings::Defaults();
            settings.proxy = SystemProxyChoice();
            return std::make_unique<HttpClient>(settings);
        },
        [](const StopRequest &stop, std::chrono::milliseconds duration) { return stop.Wait(duration); },
        DefaultRetryWaits(), [] { return std::chrono::steady_clock::now(); }, AnsiCodePage() };
    LocalRegisterWindow window({ WindowSettings::UserIniPath(), registerPath, AnsiCodePage(), scan });
    window.show();
    return QApplication::exec();
}

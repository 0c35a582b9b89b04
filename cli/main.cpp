// tallimar-cli: the range and holder queries of the window, for scripts, scheduled tasks and
// terminals; `tallimar-cli --help` tells how.
#include "base/QtTranslations.h"
#include "cli/CliRun.h"
#include "cli/Console.h"
#include "cli/Interruption.h"
#include "cli/SystemEnvironment.h"
#include "records/LocalRegisterFile.h"

#include <QCoreApplication>
#include <cstdlib>
#include <mutex>

namespace
{

StopRequest Stop;
// Held while a file is replaced.
std::mutex Replacing;

// A second request to stop: the journal already holds every finished page. A replacement under way
// ends first, so that its temporary file does not stay beside the file; a register an import was
// building goes.
[[noreturn]] void StopAtOnce()
{
    Replacing.lock();
    RemoveUnplacedLocalRegisterFiles();
    WriteText(StandardStream::Error,
        QStringLiteral("\ntallimar-cli: ")
            + QCoreApplication::translate("main",
                "stopped at once; the journal keeps every finished page. To go on, run the same command again "
                "with --resume.")
            + u'\n');
    std::_Exit(130);
}

} // namespace

int main(int argc, char *argv[])
{
    KeepRunningWhenPipesClose();
    // Before any other thread exists, so that the signals reach the watching thread alone.
    WatchInterruptions([] { Stop.Request(); }, StopAtOnce);
    // The arguments as the system gives them in Unicode (on Windows the wide command line).
    QCoreApplication application(argc, argv);
    InstallProgramTranslations(application, QStringLiteral("tallimar-cli"));
    const int status = RunCli(QCoreApplication::arguments(), SystemEnvironment(Stop, Replacing));
    InterruptionHandled();
    return status;
}

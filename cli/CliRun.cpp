#include "cli/CliRun.h"

#include "cli/CliEnvironment.h"
#include "cli/CliOptions.h"
#include "cli/Console.h"
#include "cli/FollowCommand.h"
#include "cli/HolderCommand.h"
#include "cli/RangeCommand.h"
#include "cli/RegisterCommand.h"
#include "cli/UsageError.h"
#include "scans/ScanRefusal.h"

namespace
{

int RunRequest(const CliRequest &request, const CliEnvironment &environment)
{
    switch (request.command) {
    case CliCommand::Help:
        WriteOutputText(environment, CliHelpText());
        return ExitStatus::Done;
    case CliCommand::Version:
        WriteOutputText(environment, QStringLiteral("tallimar-cli %1\n").arg(QStringLiteral(TALLIMAR_VERSION)));
        return ExitStatus::Done;
    case CliCommand::Range:
        return RunRange(request, environment);
    case CliCommand::Holder:
        return RunHolder(request, environment);
    case CliCommand::Follow:
        return RunFollow(request, environment);
    case CliCommand::Register:
        return RunRegisterCommand(request, environment);
    }
    return ExitStatus::Usage;
}

} // namespace

int RunCli(const QStringList &arguments, const CliEnvironment &environment)
{
    try {
        return RunRequest(ParseCliArguments(arguments, environment.defaultServiceBase), environment);
    } catch (const UsageError &error) {
        environment.writeError(ProgramPrefix + error.Message() + u'\n');
        return ExitStatus::Usage;
    } catch (const ScanRefusal &error) {
        environment.writeError(ProgramPrefix + error.Message() + u'\n');
        return ExitStatus::Usage;
    } catch (const ClosedOutputError &) {
        return ExitStatus::ClosedPipe;
    } catch (const TallimarError &error) {
        environment.writeError(ProgramPrefix + OneLine(error.Message()) + u'\n');
        return ExitStatus::Failure;
    } catch (const std::exception &error) {
        environment.writeError(ProgramPrefix + QString::fromUtf8(error.what()) + u'\n');
        return ExitStatus::Failure;
    }
}

#include "cli/ChildStop.h"

#include <csignal>
#include <sys/types.h>

namespace
{

int SignalNumber(StopSignal signal)
{
    switch (signal) {
    case StopSignal::Interrupt:
        return SIGINT;
    case StopSignal::Terminate:
        return SIGTERM;
    case StopSignal::HangUp:
        return SIGHUP;
    }
    return SIGTERM;
}

} // namespace

bool SendInterrupt(qint64 processId)
{
    return ::kill(pid_t(processId), SIGINT) == 0;
}

bool SendSecondInterrupt(qint64 processId)
{
    return ::kill(pid_t(processId), SIGTERM) == 0;
}

bool SendStopSignal(qint64 processId, StopSignal signal)
{
    return ::kill(pid_t(processId), SignalNumber(signal)) == 0;
}

// Runs in the child between fork and exec; a disposition of SIG_IGN survives the exec.
bool IgnoreInChild(QProcess &process, StopSignal signal)
{
    process.setChildProcessModifier([number = SignalNumber(signal)] { ::signal(number, SIG_IGN); });
    return true;
}

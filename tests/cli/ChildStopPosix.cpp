#include "cli/ChildStop.h"

#include <csignal>
#include <sys/types.h>

bool SendInterrupt(qint64 processId)
{
    return ::kill(pid_t(processId), SIGINT) == 0;
}

bool SendSecondInterrupt(qint64 processId)
{
    return ::kill(pid_t(processId), SIGTERM) == 0;
}

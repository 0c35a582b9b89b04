#include "cli/ChildStop.h"

// A console control event reaches only processes of the sender's console; the tests' children run
// without one under the test runner. Windows has no signals to send or ignore.
bool SendInterrupt(qint64)
{
    return false;
}

bool SendSecondInterrupt(qint64)
{
    return false;
}

bool SendStopSignal(qint64, StopSignal)
{
    return false;
}

bool IgnoreInChild(QProcess &, StopSignal)
{
    return false;
}

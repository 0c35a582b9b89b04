#include "ProcessSetup.h"

#include <csignal>

void PrepareProcess()
{
    // A write to a connection the client has closed fails with EPIPE instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
}

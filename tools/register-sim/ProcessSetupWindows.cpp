#include "ProcessSetup.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

void PrepareProcess()
{
    // Winsock reports a closed connection as an error of the send itself; only stdout needs
    // setting up, which would otherwise turn every "\n" into "\r\n".
    _setmode(_fileno(stdout), _O_BINARY);
}

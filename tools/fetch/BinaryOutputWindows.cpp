#include "BinaryOutput.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

// The C runtime's text mode would write every "\n" of a page as "\r\n".
void UseBinaryOutput()
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

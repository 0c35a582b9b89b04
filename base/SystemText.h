#pragma once

#include <QString>

// Windows' own text for a system error code (FormatMessageW, in the user's language), without its
// closing line break; empty where the system has none. Windows only: the socket errors and the file
// replacement of the Windows build both show it.
QString SystemErrorText(unsigned long errorCode);

#pragma once

#include <QString>

// A failure as the system numbers it: an errno value on POSIX systems, a system error code
// (GetLastError) on Windows.
using SystemErrorNumber = int;

// The failure of the last system call on this thread: errno, or GetLastError().
SystemErrorNumber LastSystemError();

// The system's own text for a failure, without its closing line break: the C library's text on
// POSIX systems, FormatMessageW in the user's language on Windows; empty where the system has none
// (SystemErrorPosix.cpp, SystemErrorWindows.cpp). Socket errors, file failures and the local
// register's all show it.
QString SystemErrorText(SystemErrorNumber errorNumber);

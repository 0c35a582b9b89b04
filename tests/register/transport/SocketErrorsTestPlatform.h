#pragma once

#include <QString>
#include <system_error>
#include <vector>

// A system error as SocketErrorFor is handed it, and the failure the user is shown for it.
struct SocketErrorCase {
    const char *name;
    std::error_code error;
    int number;
    QString message;
};

// The rows whose errors are the system's own numbers, as the platform the tests run on numbers
// them and words them (SocketErrorsTestPosix.cpp, SocketErrorsTestWindows.cpp).
std::vector<SocketErrorCase> PlatformSocketErrorCases();

#pragma once

#include "register/Errors.h"

#include <system_error>

// The network failure a system error stands for: the Windows Sockets number the register tool has
// always reported for it and a short text ("Socket Error # 10061\r\nConnection refused.").
// Resolver failures map onto 11001..11004. A system error without a Windows Sockets counterpart
// is reported as 10000 plus its number, with the system's own text.
SocketError SocketErrorFor(const std::error_code &error);

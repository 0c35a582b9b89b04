#pragma once

#include "base/TallimarError.h"

#include <system_error>

// A network failure: "Socket Error # %d\r\n%s" with the Windows Sockets error number, which users
// of the register tool know from the platform the tool was first written for.
class SocketError : public TallimarError
{
public:
    SocketError(int number, const QString &text);

    int Number() const { return m_number; }

private:
    int m_number;
};

// "Read timed out.": the service sent nothing more within a read's limit or the fetch's deadline.
class ReadTimedOutError : public TallimarError
{
public:
    ReadTimedOutError();
};

// The network failure a system error stands for: the Windows Sockets number the register tool has
// always reported for it and a short text ("Socket Error # 10061\r\nConnection refused.").
// Resolver failures map onto 11001..11004. On Windows the number is the one Windows Sockets
// reports; elsewhere a system error without a Windows Sockets counterpart is reported as 10000
// plus its number. Either way a number without a text of the tool's own carries the system's text.
SocketError SocketErrorFor(const std::error_code &error);

// The system's part of SocketErrorFor: errors other than the resolver's, by the numbering of the
// system the tool runs on.
SocketError SystemSocketErrorFor(const std::error_code &error);

#pragma once

#include <QString>
#include <stdexcept>

// An error whose message is exactly the text the user sees in the error box (before the box's
// "." rule). Wrapping errors keep their cause with std::throw_with_nested.
class TallimarError : public std::runtime_error {
public:
    explicit TallimarError(const QString &message);

    QString Message() const;
};

// A network failure: "Socket Error # %d\r\n%s" with the Windows Sockets error number, which users
// of the register tool know from the platform the tool was first written for.
class SocketError : public TallimarError {
public:
    SocketError(int number, const QString &text);

    int Number() const { return m_number; }

private:
    int m_number;
};

// Windows Sockets error numbers the fetch reports.
namespace WinSock {
inline constexpr int ConnectionReset = 10054;
inline constexpr int TimedOut = 10060;
inline constexpr int ConnectionRefused = 10061;
inline constexpr int HostNotFound = 11001;
}  // namespace WinSock

// The innermost message of an error's cause chain, or the outer message where the innermost one
// is empty. Errors that are not TallimarError contribute their what() read as UTF-8.
QString InnermostMessage(const std::exception &error);

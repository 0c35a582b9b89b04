#include "base/files/SystemError.h"
#include "register/transport/SocketErrors.h"

#include <asio/error.hpp>
#include <winsock2.h>

namespace
{

struct WinSockText {
    int number;
    const char *text;
};

constexpr WinSockText WinSockErrors[] = {
    { WSAEINTR, "Interrupted system call." },
    { WSAEBADF, "Bad file number." },
    { WSAEACCES, "Permission denied." },
    { WSAEFAULT, "Bad address." },
    { WSAEINVAL, "Invalid argument." },
    { WSAEMFILE, "Too many open files." },
    { WSAEWOULDBLOCK, "Operation would block." },
    { WSAEINPROGRESS, "Operation now in progress." },
    { WSAEALREADY, "Operation already in progress." },
    { WSAENOTSOCK, "Socket operation on non-socket." },
    { WSAEDESTADDRREQ, "Destination address required." },
    { WSAEMSGSIZE, "Message too long." },
    { WSAEPROTOTYPE, "Protocol wrong type for socket." },
    { WSAENOPROTOOPT, "Bad protocol option." },
    { WSAEPROTONOSUPPORT, "Protocol not supported." },
    { WSAESOCKTNOSUPPORT, "Socket type not supported." },
    { WSAEOPNOTSUPP, "Operation not supported on socket." },
    { WSAEPFNOSUPPORT, "Protocol family not supported." },
    { WSAEAFNOSUPPORT, "Address family not supported by protocol family." },
    { WSAEADDRINUSE, "Address already in use." },
    { WSAEADDRNOTAVAIL, "Cannot assign requested address." },
    { WSAENETDOWN, "Network is down." },
    { WSAENETUNREACH, "Network is unreachable." },
    { WSAENETRESET, "Net dropped connection or reset." },
    { WSAECONNABORTED, "Software caused connection abort." },
    { WSAECONNRESET, "Connection reset by peer." },
    { WSAENOBUFS, "No buffer space available." },
    { WSAEISCONN, "Socket is already connected." },
    { WSAENOTCONN, "Socket is not connected." },
    { WSAESHUTDOWN, "Cannot send or receive after socket is closed." },
    { WSAETOOMANYREFS, "Too many references, cannot splice." },
    { WSAETIMEDOUT, "Connection timed out." },
    { WSAECONNREFUSED, "Connection refused." },
    { WSAELOOP, "Too many levels of symbolic links." },
    { WSAENAMETOOLONG, "File name too long." },
    { WSAEHOSTDOWN, "Host is down." },
    { WSAEHOSTUNREACH, "No route to host." },
};

// Completions of overlapped socket operations report some failures with the general system
// numbers; each stands for the Windows Sockets error of the same failure.
struct SystemToWinSock {
    DWORD systemNumber;
    int number;
};

constexpr SystemToWinSock OverlappedErrors[] = {
    { ERROR_SEM_TIMEOUT, WSAETIMEDOUT },
    { ERROR_NETWORK_UNREACHABLE, WSAENETUNREACH },
    { ERROR_HOST_UNREACHABLE, WSAEHOSTUNREACH },
    { ERROR_PORT_UNREACHABLE, WSAECONNREFUSED },
    { ERROR_CONNECTION_ABORTED, WSAECONNABORTED },
    { ERROR_CONNECTION_REFUSED, WSAECONNREFUSED },
    { ERROR_NETNAME_DELETED, WSAECONNRESET },
    { ERROR_BROKEN_PIPE, WSAECONNRESET },
};

} // namespace

SocketError SystemSocketErrorFor(const std::error_code &error)
{
    // Asio reports Windows Sockets and other system errors with the system's own numbers.
    const std::error_category &category = error.category();
    if (category != asio::error::get_system_category() && category != std::system_category())
        return SocketError(error.value(), QString::fromStdString(error.message()));
    int number = error.value();
    for (const SystemToWinSock &entry : OverlappedErrors)
        if (static_cast<DWORD>(number) == entry.systemNumber)
            number = entry.number;
    for (const WinSockText &entry : WinSockErrors)
        if (number == entry.number)
            return SocketError(number, QString::fromLatin1(entry.text));
    return SocketError(number, SystemErrorText(static_cast<SystemErrorNumber>(number)));
}

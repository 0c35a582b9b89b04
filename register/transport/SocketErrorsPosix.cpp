#include "register/transport/SocketErrors.h"

#include <asio/error.hpp>
#include <cerrno>

namespace
{

struct WinSockText {
    int systemNumber;
    int number;
    const char *text;
};

// Where the system and Windows Sockets share the Berkeley name of an error, the number is the
// Windows Sockets one of that name.
constexpr WinSockText SystemErrors[] = {
    { EINTR, 10004, "Interrupted system call." },
    { EBADF, 10009, "Bad file number." },
    { EACCES, 10013, "Permission denied." },
    { EFAULT, 10014, "Bad address." },
    { EINVAL, 10022, "Invalid argument." },
    { EMFILE, 10024, "Too many open files." },
    { EWOULDBLOCK, 10035, "Operation would block." },
    { EINPROGRESS, 10036, "Operation now in progress." },
    { EALREADY, 10037, "Operation already in progress." },
    { ENOTSOCK, 10038, "Socket operation on non-socket." },
    { EDESTADDRREQ, 10039, "Destination address required." },
    { EMSGSIZE, 10040, "Message too long." },
    { EPROTOTYPE, 10041, "Protocol wrong type for socket." },
    { ENOPROTOOPT, 10042, "Bad protocol option." },
    { EPROTONOSUPPORT, 10043, "Protocol not supported." },
    { ESOCKTNOSUPPORT, 10044, "Socket type not supported." },
    { EOPNOTSUPP, 10045, "Operation not supported on socket." },
    { EPFNOSUPPORT, 10046, "Protocol family not supported." },
    { EAFNOSUPPORT, 10047, "Address family not supported by protocol family." },
    { EADDRINUSE, 10048, "Address already in use." },
    { EADDRNOTAVAIL, 10049, "Cannot assign requested address." },
    { ENETDOWN, 10050, "Network is down." },
    { ENETUNREACH, 10051, "Network is unreachable." },
    { ENETRESET, 10052, "Net dropped connection or reset." },
    { ECONNABORTED, 10053, "Software caused connection abort." },
    { ECONNRESET, 10054, "Connection reset by peer." },
    // Writing to a connection the peer has reset.
    { EPIPE, 10054, "Connection reset by peer." },
    { ENOBUFS, 10055, "No buffer space available." },
    { EISCONN, 10056, "Socket is already connected." },
    { ENOTCONN, 10057, "Socket is not connected." },
    { ESHUTDOWN, 10058, "Cannot send or receive after socket is closed." },
    { ETOOMANYREFS, 10059, "Too many references, cannot splice." },
    { ETIMEDOUT, 10060, "Connection timed out." },
    { ECONNREFUSED, 10061, "Connection refused." },
    { ELOOP, 10062, "Too many levels of symbolic links." },
    { ENAMETOOLONG, 10063, "File name too long." },
    { EHOSTDOWN, 10064, "Host is down." },
    { EHOSTUNREACH, 10065, "No route to host." },
};

} // namespace

SocketError SystemSocketErrorFor(const std::error_code &error)
{
    // Asio reports system errors in a category of its own, with the system's numbers.
    const std::error_category &category = error.category();
    if (category == asio::error::get_system_category() || category == std::system_category()
        || category == std::generic_category()) {
        for (const WinSockText &entry : SystemErrors)
            if (error.value() == entry.systemNumber)
                return SocketError(entry.number, QString::fromLatin1(entry.text));
    }
    return SocketError(10000 + error.value(), QString::fromStdString(error.message()) + u'.');
}

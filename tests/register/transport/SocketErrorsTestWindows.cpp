#include "SocketErrorsTestPlatform.h"

#include <asio/error.hpp>
#include <gtest/gtest.h>
#include <winsock2.h>

// The numbers as Windows Sockets reports them, and the general system numbers with which
// completions of overlapped socket operations report the same failures. A number without a text
// of the tool's own keeps its number and carries the system's text.

namespace
{

std::error_code SystemError(int number)
{
    return std::error_code(number, asio::error::get_system_category());
}

// The system's own text for a number, without its closing line break.
QString SystemText(int number)
{
    wchar_t buffer[512];
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(number), 0, buffer, 512, nullptr);
    while (length > 0 && (buffer[length - 1] == L'\n' || buffer[length - 1] == L'\r'))
        --length;
    return QString::fromWCharArray(buffer, length);
}

SocketErrorCase WithSystemText(const char *name, int number)
{
    return { name, SystemError(number), number,
        QStringLiteral("Socket Error # %1\r\n%2").arg(number).arg(SystemText(number)) };
}

// The system's texts that the rows above take are there to compare with.
TEST(SocketErrorForWindows, SystemTextsAreThere)
{
    // The general system errors have texts everywhere; Windows Sockets numbers such as WSAEPROCLIM
    // may have none (Wine's tables), and their rows then compare with the empty text.
    EXPECT_FALSE(SystemText(ERROR_NOT_ENOUGH_MEMORY).isEmpty());
}

} // namespace

std::vector<SocketErrorCase> PlatformSocketErrorCases()
{
    return {
        { "AddressNotAvailable", SystemError(WSAEADDRNOTAVAIL), 10049,
            "Socket Error # 10049\r\nCannot assign requested address." },
        { "Interrupted", SystemError(WSAEINTR), 10004, "Socket Error # 10004\r\nInterrupted system call." },
        { "HostDown", SystemError(WSAEHOSTDOWN), 10064, "Socket Error # 10064\r\nHost is down." },
        { "SemaphoreTimeout", SystemError(ERROR_SEM_TIMEOUT), 10060, "Socket Error # 10060\r\nConnection timed out." },
        { "OverlappedConnectionRefused", SystemError(ERROR_CONNECTION_REFUSED), 10061,
            "Socket Error # 10061\r\nConnection refused." },
        { "PortUnreachable", SystemError(ERROR_PORT_UNREACHABLE), 10061,
            "Socket Error # 10061\r\nConnection refused." },
        { "NetnameDeleted", SystemError(ERROR_NETNAME_DELETED), 10054,
            "Socket Error # 10054\r\nConnection reset by peer." },
        { "OverlappedBrokenPipe", SystemError(ERROR_BROKEN_PIPE), 10054,
            "Socket Error # 10054\r\nConnection reset by peer." },
        { "OverlappedConnectionAborted", SystemError(ERROR_CONNECTION_ABORTED), 10053,
            "Socket Error # 10053\r\nSoftware caused connection abort." },
        { "OverlappedNetworkUnreachable", SystemError(ERROR_NETWORK_UNREACHABLE), 10051,
            "Socket Error # 10051\r\nNetwork is unreachable." },
        { "OverlappedHostUnreachable", SystemError(ERROR_HOST_UNREACHABLE), 10065,
            "Socket Error # 10065\r\nNo route to host." },
        { "WinSockHostNotFound", SystemError(WSAHOST_NOT_FOUND), 11001, "Socket Error # 11001\r\nHost not found." },
        { "WinSockNoData", SystemError(WSANO_DATA), 11004,
            "Socket Error # 11004\r\nValid name, no data record of requested type." },
        WithSystemText("ProcessLimit", WSAEPROCLIM),
        WithSystemText("SystemNotReady", WSASYSNOTREADY),
        WithSystemText("NotEnoughMemory", ERROR_NOT_ENOUGH_MEMORY),
    };
}

#include "SocketErrorsTestPlatform.h"

#include <asio/error.hpp>
#include <cerrno>

// The errno values of the system, mapped onto Windows Sockets numbers; one without a Windows
// Sockets counterpart keeps its own number above 10000 (ENOMEM is 12) and the system's text.
std::vector<SocketErrorCase> PlatformSocketErrorCases()
{
    return {
        { "ErrnoValueTakesTheNumberOfItsName", std::make_error_code(std::errc::address_not_available), 10049,
            "Socket Error # 10049\r\nCannot assign requested address." },
        { "OtherErrnoValueKeepsItsNumberAboveTenThousand", std::error_code(ENOMEM, asio::error::get_system_category()),
            10012, "Socket Error # 10012\r\nCannot allocate memory." },
    };
}

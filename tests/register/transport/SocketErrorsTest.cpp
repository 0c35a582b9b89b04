#include "register/transport/SocketErrors.h"

#include "support/QtPrinters.h"

#include <asio/error.hpp>
#include <gtest/gtest.h>

namespace
{

struct ErrorCase {
    std::error_code error;
    int number;
    const char *message;
};

TEST(SocketErrorFor, GivesWindowsSocketsNumberAndText)
{
    const ErrorCase cases[] = {
        { asio::error::connection_refused, 10061, "Socket Error # 10061\r\nConnection refused." },
        { asio::error::timed_out, 10060, "Socket Error # 10060\r\nConnection timed out." },
        { asio::error::connection_reset, 10054, "Socket Error # 10054\r\nConnection reset by peer." },
        { asio::error::broken_pipe, 10054, "Socket Error # 10054\r\nConnection reset by peer." },
        { asio::error::connection_aborted, 10053, "Socket Error # 10053\r\nSoftware caused connection abort." },
        { asio::error::host_unreachable, 10065, "Socket Error # 10065\r\nNo route to host." },
        { asio::error::network_unreachable, 10051, "Socket Error # 10051\r\nNetwork is unreachable." },
        { asio::error::host_not_found, 11001, "Socket Error # 11001\r\nHost not found." },
        { asio::error::host_not_found_try_again, 11002, "Socket Error # 11002\r\nNon-authoritative host not found." },
        { asio::error::no_recovery, 11003, "Socket Error # 11003\r\nThis is a non-recoverable error." },
        { asio::error::no_data, 11004, "Socket Error # 11004\r\nValid name, no data record of requested type." },
    };
    for (const ErrorCase &row : cases) {
        const SocketError error = SocketErrorFor(row.error);
        EXPECT_EQ(error.Number(), row.number) << row.error.message();
        EXPECT_EQ(error.Message(), QString::fromLatin1(row.message));
    }
}

} // namespace

#include "register/transport/SocketErrors.h"

#include "SocketErrorsTestPlatform.h"
#include "support/QtPrinters.h"

#include <asio/error.hpp>
#include <gtest/gtest.h>
#include <ostream>

void PrintTo(const SocketErrorCase &row, std::ostream *out)
{
    *out << row.name;
}

namespace
{

class SocketErrorForTest : public testing::TestWithParam<SocketErrorCase>
{
};

TEST_P(SocketErrorForTest, GivesWindowsSocketsNumberAndText)
{
    const SocketError error = SocketErrorFor(GetParam().error);
    EXPECT_EQ(error.Number(), GetParam().number) << GetParam().error.message();
    EXPECT_EQ(error.Message(), GetParam().message);
}

auto CaseName = [](const testing::TestParamInfo<SocketErrorCase> &info) { return std::string(info.param.name); };

// Errors by Asio's names: the same on every platform.
const SocketErrorCase NamedCases[] = {
    { "ConnectionRefused", asio::error::connection_refused, 10061, "Socket Error # 10061\r\nConnection refused." },
    { "TimedOut", asio::error::timed_out, 10060, "Socket Error # 10060\r\nConnection timed out." },
    { "ConnectionReset", asio::error::connection_reset, 10054, "Socket Error # 10054\r\nConnection reset by peer." },
    { "BrokenPipe", asio::error::broken_pipe, 10054, "Socket Error # 10054\r\nConnection reset by peer." },
    { "ConnectionAborted", asio::error::connection_aborted, 10053,
        "Socket Error # 10053\r\nSoftware caused connection abort." },
    { "HostUnreachable", asio::error::host_unreachable, 10065, "Socket Error # 10065\r\nNo route to host." },
    { "NetworkUnreachable", asio::error::network_unreachable, 10051,
        "Socket Error # 10051\r\nNetwork is unreachable." },
    { "HostNotFound", asio::error::host_not_found, 11001, "Socket Error # 11001\r\nHost not found." },
    { "HostNotFoundTryAgain", asio::error::host_not_found_try_again, 11002,
        "Socket Error # 11002\r\nNon-authoritative host not found." },
    { "NoRecovery", asio::error::no_recovery, 11003, "Socket Error # 11003\r\nThis is a non-recoverable error." },
    { "NoData", asio::error::no_data, 11004, "Socket Error # 11004\r\nValid name, no data record of requested type." },
};

INSTANTIATE_TEST_SUITE_P(Named, SocketErrorForTest, testing::ValuesIn(NamedCases), CaseName);

INSTANTIATE_TEST_SUITE_P(SystemNumbers, SocketErrorForTest, testing::ValuesIn(PlatformSocketErrorCases()), CaseName);

} // namespace

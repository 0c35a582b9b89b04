#include "register/transport/SocketErrors.h"
#include "support/QtPrinters.h"

#include <asio/error.hpp>
#include <cerrno>
#include <gtest/gtest.h>

// The errno values of the system, mapped onto Windows Sockets numbers.

namespace
{

TEST(SocketErrorFor, ErrnoValueTakesTheWindowsSocketsNumberOfItsName)
{
    const SocketError error = SocketErrorFor(std::make_error_code(std::errc::address_not_available));
    EXPECT_EQ(error.Number(), 10049);
    EXPECT_EQ(error.Message(), QStringLiteral("Socket Error # 10049\r\nCannot assign requested address."));
}

TEST(SocketErrorFor, OtherSystemErrorKeepsItsNumberAboveTenThousandAndItsText)
{
    const std::error_code error(ENOMEM, asio::error::get_system_category());
    const SocketError socketError = SocketErrorFor(error);
    EXPECT_EQ(socketError.Number(), 10000 + ENOMEM);
    EXPECT_EQ(socketError.Message(),
        QStringLiteral("Socket Error # %1\r\n%2.").arg(10000 + ENOMEM).arg(QString::fromStdString(error.message())));
}

} // namespace

#include "register/transport/SocketErrors.h"

#include <asio/error.hpp>

SocketError::SocketError(int number, const QString &text)
    : TallimarError(QStringLiteral("Socket Error # %1\r\n%2").arg(number).arg(text))
    , m_number(number)
{
}

ReadTimedOutError::ReadTimedOutError()
    : TallimarError(QStringLiteral("Read timed out."))
{
}

namespace
{

struct ResolverText {
    asio::error::netdb_errors error;
    int number;
    const char *text;
};

constexpr ResolverText ResolverErrors[] = {
    { asio::error::host_not_found, 11001, "Host not found." },
    { asio::error::host_not_found_try_again, 11002, "Non-authoritative host not found." },
    { asio::error::no_recovery, 11003, "This is a non-recoverable error." },
    { asio::error::no_data, 11004, "Valid name, no data record of requested type." },
};

} // namespace

SocketError SocketErrorFor(const std::error_code &error)
{
    for (const ResolverText &entry : ResolverErrors)
        if (error == asio::error::make_error_code(entry.error))
            return SocketError(entry.number, QString::fromLatin1(entry.text));
    if (error == asio::error::make_error_code(asio::error::service_not_found))
        return SocketError(10109, QStringLiteral("Class type not found."));
    return SystemSocketErrorFor(error);
}

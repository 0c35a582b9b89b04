#include "register/transport/Connection.h"

#include "base/TallimarError.h"
#include "register/transport/SocketErrors.h"

#include <string>

Connection::Connection(
    std::chrono::milliseconds readTimeout, std::chrono::milliseconds connectTimeout, std::size_t maxStaleBytes)
    : m_readTimeout(readTimeout)
    , m_connectTimeout(connectTimeout)
    , m_maxStaleBytes(maxStaleBytes)
    , m_socket(m_io)
{
}

void Connection::SetDeadline(std::optional<std::chrono::steady_clock::time_point> deadline)
{
    m_deadline = deadline;
}

bool Connection::DeadlinePassed() const
{
    return m_deadline && std::chrono::steady_clock::now() >= *m_deadline;
}

bool Connection::IsOpenTo(const QString &host, int port) const
{
    return IsOpen() && port == m_port && host.compare(m_host, Qt::CaseInsensitive) == 0;
}

void Connection::Open(const QString &host, int port)
{
    Close();
    asio::ip::tcp::resolver resolver(m_io);
    std::error_code error;
    const auto addresses = resolver.resolve(
        asio::ip::tcp::v4(), host.toStdString(), std::to_string(port), asio::ip::resolver_base::numeric_service, error);
    if (!error && addresses.empty())
        error = asio::error::no_data;
    if (!error && DeadlinePassed())
        error = asio::error::timed_out;
    if (error)
        throw SocketErrorFor(error);
    bool done = false;
    m_socket.async_connect(addresses.begin()->endpoint(), [&](const std::error_code &result) {
        error = result;
        done = true;
    });
    RunUntilDone(done, m_connectTimeout);
    if (error == asio::error::operation_aborted)
        error = asio::error::timed_out;
    if (error) {
        Close();
        throw SocketErrorFor(error);
    }
    m_host = host;
    m_port = port;
}

void Connection::Close()
{
    std::error_code ignored;
    m_socket.close(ignored);
}

void Connection::DropStaleInput()
{
    if (!IsOpen())
        return;
    std::error_code error;
    m_socket.non_blocking(true, error);
    char scratch[16 * 1024];
    std::size_t dropped = 0;
    while (!error && dropped <= m_maxStaleBytes)
        dropped += m_socket.read_some(asio::buffer(scratch), error);
    // Nothing more to read now: the connection is alive. End of stream, a reset, or too much
    // unasked-for input: it is not.
    if (error != asio::error::would_block) {
        Close();
        return;
    }
    m_socket.non_blocking(false, error);
}

void Connection::Write(const QByteArray &bytes)
{
    if (DeadlinePassed())
        throw SocketErrorFor(asio::error::timed_out);
    std::error_code error;
    bool done = false;
    asio::async_write(m_socket, asio::buffer(bytes.constData(), static_cast<std::size_t>(bytes.size())),
        [&](const std::error_code &result, std::size_t) {
            error = result;
            done = true;
        });
    RunUntilDone(done, m_readTimeout);
    if (error == asio::error::operation_aborted)
        error = asio::error::timed_out;
    if (error)
        throw SocketErrorFor(error);
}

std::size_t Connection::ReadSome(char *buffer, std::size_t size)
{
    // Checked before reading, as a read of bytes that have already arrived completes at once.
    if (DeadlinePassed())
        throw ReadTimedOutError();
    std::error_code error;
    std::size_t received = 0;
    bool done = false;
    m_socket.async_read_some(asio::buffer(buffer, size), [&](const std::error_code &result, std::size_t count) {
        error = result;
        received = count;
        done = true;
    });
    RunUntilDone(done, m_readTimeout);
    if (error == asio::error::operation_aborted)
        throw ReadTimedOutError();
    if (error == asio::error::eof)
        return 0;
    if (error)
        throw SocketErrorFor(error);
    return received;
}

bool Connection::WaitForData(std::chrono::milliseconds wait)
{
    if (DeadlinePassed())
        throw ReadTimedOutError();
    std::error_code error;
    bool done = false;
    m_socket.async_wait(asio::socket_base::wait_read, [&](const std::error_code &result) {
        error = result;
        done = true;
    });
    RunUntilDone(done, wait);
    // The wait's own time running out only means that no data came; the fetch's time running out
    // ends the fetch. A failure other than that is the next read's to report.
    if (error == asio::error::operation_aborted && DeadlinePassed())
        throw ReadTimedOutError();
    return error != asio::error::operation_aborted;
}

void Connection::RunUntilDone(const bool &done, std::chrono::milliseconds limit)
{
    m_io.restart();
    std::optional<std::chrono::steady_clock::time_point> end = m_deadline;
    if (limit.count() > 0)
        end = std::min(
            end.value_or(std::chrono::steady_clock::time_point::max()), std::chrono::steady_clock::now() + limit);
    if (end)
        m_io.run_until(*end);
    else
        m_io.run();
    if (done)
        return;
    std::error_code ignored;
    m_socket.cancel(ignored);
    m_io.restart();
    m_io.run();
}

#pragma once

#include "register/transport/ByteSource.h"

#include <QByteArray>
#include <QString>
#include <asio.hpp>
#include <chrono>
#include <optional>

// The one TCP connection of the register client. Blocking calls with deadlines: each starts an
// asynchronous operation and runs the client's own I/O context until it completes or its time is
// up, its own limit or the deadline of the fetch, whichever comes first. Failures are thrown as
// SocketError (or "Read timed out."); closing is left to the caller.
class Connection : public ByteSource
{
public:
    // A zero time-out means no limit of the client's own. maxStaleBytes: how much unasked-for input
    // DropStaleInput drains before it gives the connection up.
    Connection(
        std::chrono::milliseconds readTimeout, std::chrono::milliseconds connectTimeout, std::size_t maxStaleBytes);

    // Every call that waits ends by this time at the latest: connecting as a connection attempt
    // that gets no answer, writing likewise, reading and waiting for data with "Read timed out.".
    // Nothing for no deadline. Name resolution is the system's and is not cut short.
    void SetDeadline(std::optional<std::chrono::steady_clock::time_point> deadline);

    bool IsOpen() const { return m_socket.is_open(); }
    bool IsOpenTo(const QString &host, int port) const;

    // Resolves the host anew for IPv4 and connects to the first address only.
    void Open(const QString &host, int port);
    void Close();

    // Discards what the previous reply left unread, and closes the connection if the service has
    // closed it meanwhile. Never waits.
    void DropStaleInput();

    // The bytes in one write.
    void Write(const QByteArray &bytes);

    std::size_t ReadSome(char *buffer, std::size_t size) override;
    bool WaitForData(std::chrono::milliseconds wait) override;

private:
    // Runs the started operation until done is set or its time is up (the limit, zero for none,
    // or the deadline); then cancels it and runs its handler, which sees
    // asio::error::operation_aborted unless it had just completed.
    void RunUntilDone(const bool &done, std::chrono::milliseconds limit);
    bool DeadlinePassed() const;

    std::chrono::milliseconds m_readTimeout;
    std::chrono::milliseconds m_connectTimeout;
    std::size_t m_maxStaleBytes;
    std::optional<std::chrono::steady_clock::time_point> m_deadline;
    asio::io_context m_io;
    asio::ip::tcp::socket m_socket;
    QString m_host;
    int m_port = 0;
};

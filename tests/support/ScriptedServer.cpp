#include "support/ScriptedServer.h"

#include <array>
#include <asio.hpp>
#include <condition_variable>
#include <mutex>
#include <thread>

struct ScriptedServer::State {
    std::vector<Reply> script;
    WhenScriptEnds whenScriptEnds;

    asio::io_context io;
    asio::ip::tcp::acceptor acceptor { io };
    // Stalled connections, kept open until the server ends.
    std::vector<std::shared_ptr<Session>> stalled;
    std::thread thread;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    QList<QByteArray> received;
    int requests = 0;
    int closed = 0;

    // The reply to the next request, or none when the script is used up.
    const Reply *NextReply()
    {
        std::lock_guard lock(mutex);
        const auto index = static_cast<std::size_t>(requests++);
        if (index < script.size())
            return &script[index];
        if (whenScriptEnds == WhenScriptEnds::RepeatLastReply && !script.empty())
            return &script.back();
        return nullptr;
    }

    void Accept();

    void Ended()
    {
        std::lock_guard lock(mutex);
        ++closed;
        changed.notify_all();
    }
};

class ScriptedServer::Session : public std::enable_shared_from_this<Session>
{
public:
    Session(State &state, asio::ip::tcp::socket socket, qsizetype index)
        : m_state(state)
        , m_socket(std::move(socket))
        , m_timer(state.io)
        , m_index(index)
    {
        m_socket.set_option(asio::ip::tcp::no_delay(true));
    }

    void ReadRequest()
    {
        const qsizetype headEnd = m_pending.indexOf("\r\n\r\n");
        if (headEnd >= 0) {
            m_pending.remove(0, headEnd + 4);
            Respond();
            return;
        }
        m_socket.async_read_some(
            asio::buffer(m_chunk), [self = shared_from_this()](std::error_code error, std::size_t n) {
                if (error)
                    return self->End(false);
                const QByteArray bytes(self->m_chunk.data(), static_cast<qsizetype>(n));
                {
                    std::lock_guard lock(self->m_state.mutex);
                    self->m_state.received[self->m_index] += bytes;
                }
                self->m_pending += bytes;
                self->ReadRequest();
            });
    }

private:
    void Respond()
    {
        m_reply = m_state.NextReply();
        if (m_reply == nullptr)
            return End(false);
        WritePiece(0);
    }

    // The reply is its bytes followed by its endless part repeated without end; offset counts
    // from the start of the bytes. A piece never spans the end of the bytes or of one repetition.
    void WritePiece(qsizetype offset)
    {
        const bool inBytes = offset < m_reply->bytes.size();
        if (!inBytes && m_reply->endless.isEmpty())
            return Finish();
        const QByteArray &source = inBytes ? m_reply->bytes : m_reply->endless;
        const qsizetype start = inBytes ? offset : (offset - m_reply->bytes.size()) % source.size();
        const qsizetype left = source.size() - start;
        const qsizetype size = m_reply->splitSize > 0 ? std::min(m_reply->splitSize, left) : left;
        asio::async_write(m_socket, asio::buffer(source.constData() + start, static_cast<std::size_t>(size)),
            [self = shared_from_this(), offset, size](std::error_code error, std::size_t) {
                if (error)
                    return self->End(false);
                self->PauseThenWrite(offset + size);
            });
    }

    // Between the pieces of a split reply, so that the client sees them in separate reads.
    void PauseThenWrite(qsizetype offset)
    {
        if (offset == m_reply->bytes.size() && m_reply->endless.isEmpty())
            return Finish();
        m_timer.expires_after(m_reply->splitPause);
        m_timer.async_wait([self = shared_from_this(), offset](std::error_code) { self->WritePiece(offset); });
    }

    void Finish()
    {
        switch (m_reply->after) {
        case After::KeepOpen:
            return ReadRequest();
        case After::Close:
            return End(false);
        case After::Reset:
            return End(true);
        case After::Stall:
            m_state.stalled.push_back(shared_from_this());
            return;
        }
    }

    void End(bool reset)
    {
        std::error_code ignored;
        if (reset)
            m_socket.set_option(asio::socket_base::linger(true, 0), ignored);
        else
            m_socket.shutdown(asio::socket_base::shutdown_send, ignored);
        m_socket.close(ignored);
        m_state.Ended();
    }

    State &m_state;
    asio::ip::tcp::socket m_socket;
    asio::steady_timer m_timer;
    qsizetype m_index;
    std::array<char, std::size_t(16) * 1024> m_chunk {};
    QByteArray m_pending;
    const Reply *m_reply = nullptr;
};

void ScriptedServer::State::Accept()
{
    acceptor.async_accept([this](std::error_code error, asio::ip::tcp::socket socket) {
        if (error)
            return;
        qsizetype index = 0;
        {
            std::lock_guard lock(mutex);
            index = received.size();
            received.append(QByteArray());
        }
        std::make_shared<Session>(*this, std::move(socket), index)->ReadRequest();
        Accept();
    });
}

ScriptedServer::ScriptedServer(std::vector<Reply> replies, WhenScriptEnds whenScriptEnds)
    : m_state(std::make_unique<State>())
{
    m_state->script = std::move(replies);
    m_state->whenScriptEnds = whenScriptEnds;
    const asio::ip::tcp::endpoint loopback(asio::ip::address_v4::loopback(), 0);
    m_state->acceptor.open(loopback.protocol());
    m_state->acceptor.bind(loopback);
    m_state->acceptor.listen();
    m_state->Accept();
    m_state->thread = std::thread([state = m_state.get()] { state->io.run(); });
}

ScriptedServer::~ScriptedServer()
{
    m_state->io.stop();
    m_state->thread.join();
    // The sessions still waiting in handlers are released with the I/O context, before the
    // rest of the state.
    m_state->stalled.clear();
}

int ScriptedServer::Port() const
{
    return m_state->acceptor.local_endpoint().port();
}

QString ScriptedServer::Base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(Port());
}

QList<QByteArray> ScriptedServer::Received() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->received;
}

int ScriptedServer::ConnectionCount() const
{
    std::lock_guard lock(m_state->mutex);
    return static_cast<int>(m_state->received.size());
}

int ScriptedServer::RequestCount() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->requests;
}

bool ScriptedServer::WaitForClosedConnections(int count, std::chrono::milliseconds limit) const
{
    std::unique_lock lock(m_state->mutex);
    return m_state->changed.wait_for(lock, limit, [&] { return m_state->closed >= count; });
}

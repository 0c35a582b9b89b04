#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <chrono>
#include <memory>
#include <vector>

// A TCP server on 127.0.0.1 (a free port) for wire-level tests of the register client. It runs on
// a thread of its own from construction to destruction, accepts any number of connections, keeps
// every byte received on each, and answers each request head (bytes up to an empty line) with the
// next reply of its script, byte for byte, whichever connection the request came on.
//
//     ScriptedServer server({{"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"},
//                            {"HTTP/1.1 404 Not Found\r\n\r\n", ScriptedServer::After::Close}});
//     client.FetchListPage(NumberLookupAddress("2013SR0060565", server.Base()));
//     server.Received()[0];  // the exact request bytes of the first connection
class ScriptedServer
{
public:
    // What the server does with the connection once a reply is written.
    enum class After {
        KeepOpen, // waits for the next request on it
        Close, // closes it cleanly (FIN)
        Reset, // aborts it (RST, by SO_LINGER with a zero time)
        Stall, // neither reads nor writes on it any more, and leaves it open until the server ends
    };

    struct Reply {
        QByteArray bytes;
        After after = After::KeepOpen;
        // Bytes per write, with a pause between writes; 0 writes the reply in one piece.
        qsizetype splitSize = 0;
        std::chrono::milliseconds splitPause { 2 };
        // Written over and over after the bytes (in pieces as above, or whole with the pause
        // between writes), until the client goes away: a head or a body that never ends.
        QByteArray endless {};
    };

    // What happens to a request once the script is used up.
    enum class WhenScriptEnds {
        CloseConnection, // the connection is closed without a reply
        RepeatLastReply, // the last reply of the script answers it, as often as asked (benchmarks)
    };

    explicit ScriptedServer(
        std::vector<Reply> replies, WhenScriptEnds whenScriptEnds = WhenScriptEnds::CloseConnection);
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer &) = delete;
    ScriptedServer &operator=(const ScriptedServer &) = delete;

    int Port() const;
    // "http://127.0.0.1:PORT": the service base of addresses that lead here.
    QString Base() const;

    // The bytes received on each connection, in the order the connections were accepted.
    QList<QByteArray> Received() const;
    int ConnectionCount() const;
    // Request heads answered or refused so far, over all connections.
    int RequestCount() const;

    // Waits until the server has seen count connections end (closed by either side or reset);
    // false if that has not happened within the limit.
    bool WaitForClosedConnections(int count, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

private:
    struct State;
    class Session;
    std::unique_ptr<State> m_state;
};

#include "register/FetchFailure.h"

#include "register/http/ReplyReader.h"
#include "register/transport/SocketErrors.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace
{

TEST(FetchFailureTest, PassingFailuresAreTheNetworksAlone)
{
    struct Case {
        const char *name;
        std::function<void()> fail;
        bool transient;
    };
    const Case cases[] = {
        { "refused", [] { throw SocketError(10061, QStringLiteral("Connection refused.")); }, true },
        { "reset", [] { throw SocketError(10054, QStringLiteral("Connection reset by peer.")); }, true },
        { "connect timed out", [] { throw SocketError(10060, QStringLiteral("Connection timed out.")); }, true },
        { "network unreachable", [] { throw SocketError(10051, QStringLiteral("Network is unreachable.")); }, true },
        { "name service busy", [] { throw SocketError(11002, QStringLiteral("Non-authoritative host not found.")); },
            true },
        { "read timed out", [] { throw ReadTimedOutError(); }, true },
        { "closed before the reply", [] { throw ConnectionClosedError(); }, true },
        { "host not found", [] { throw SocketError(11001, QStringLiteral("Host not found.")); }, false },
        { "HTTP status", [] { throw TallimarError(QStringLiteral("HTTP/1.1 404 Not Found.")); }, false },
        // The same text as a passing failure, but not the client's failure of that kind.
        { "text alone", [] { throw TallimarError(QStringLiteral("Read timed out.")); }, false },
        { "too large", [] { throw TallimarError(QStringLiteral("Max body size exceeded.")); }, false },
        { "other error", [] { throw std::runtime_error("bad_alloc"); }, false },
    };
    for (const Case &c : cases) {
        try {
            c.fail();
        } catch (const std::exception &error) {
            EXPECT_EQ(IsTransientFetchFailure(error), c.transient) << c.name;
        }
    }
    EXPECT_EQ(ReadTimedOutError().Message(), QStringLiteral("Read timed out."));
    EXPECT_EQ(ConnectionClosedError().Message(), QStringLiteral("Connection Closed Gracefully."));
}

} // namespace

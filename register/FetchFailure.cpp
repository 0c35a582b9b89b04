#include "register/FetchFailure.h"

#include "register/http/ReplyReader.h"
#include "register/proxy/ProxyFailure.h"
#include "register/transport/SocketErrors.h"

#include <algorithm>
#include <iterator>

namespace
{

// The Windows Sockets numbers of the failures that pass: the network down or unreachable, the
// connection reset, aborted, timed out or refused, the host down or unreachable, and the name
// service's "try again".
constexpr int PassingSocketErrors[] = { 10050, 10051, 10052, 10053, 10054, 10060, 10061, 10064, 10065, 11002 };

} // namespace

bool IsTransientFetchFailure(const std::exception &error)
{
    if (dynamic_cast<const ReadTimedOutError *>(&error) || dynamic_cast<const ConnectionClosedError *>(&error))
        return true;
    if (const auto *proxyError = dynamic_cast<const ProxyError *>(&error))
        return proxyError->Transient();
    const auto *socketError = dynamic_cast<const SocketError *>(&error);
    return (socketError != nullptr)
        && std::find(std::begin(PassingSocketErrors), std::end(PassingSocketErrors), socketError->Number())
        != std::end(PassingSocketErrors);
}

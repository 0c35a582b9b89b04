#pragma once

#include "base/TallimarError.h"

struct ProxyServer;

// A proxy address that cannot be used: it is named without its credentials.
class ProxyAddressError : public TallimarError
{
public:
    using TallimarError::TallimarError;
};

// The proxy's own failure, told apart from the register's: the proxy could not be reached, or it
// answered for itself (407, 502, 503, 504) rather than passing the register's reply on. The
// message names the proxy and never its credentials.
class ProxyError : public TallimarError
{
public:
    // A connection to the proxy that failed with failureText (a socket error's); transient as
    // that failure was.
    static ProxyError Unreachable(const ProxyServer &proxy, const QString &failureText, bool transient);
    // The proxy's status line.
    static ProxyError Answered(const ProxyServer &proxy, const QString &statusLine);

    bool Transient() const { return m_transient; }

private:
    ProxyError(const QString &message, bool transient);

    bool m_transient;
};

// Whether a status through a proxy is the proxy's own: it wants credentials (RFC 9110 15.5.8), or
// as a gateway it got no usable reply from the register, or cannot serve now (15.6.3-15.6.5).
bool IsProxyStatus(int statusCode);

#include "register/proxy/ProxyFailure.h"

#include "register/proxy/ProxyServer.h"

#include <QCoreApplication>

namespace
{

// The texts of the proxy's failures in the user's language (tallimar-cli_*.ts); the failure's own
// text, the client's or the proxy's, stays as it is.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(ProxyFailure)
};

} // namespace

ProxyError::ProxyError(const QString &message, bool transient)
    : TallimarError(message)
    , m_transient(transient)
{
}

ProxyError ProxyError::Unreachable(const ProxyServer &proxy, const QString &failureText, bool transient)
{
    return ProxyError(Text::tr("The proxy %1 cannot be reached: %2").arg(proxy.Shown(), failureText), transient);
}

ProxyError ProxyError::Answered(const ProxyServer &proxy, const QString &statusLine)
{
    return ProxyError(Text::tr("The proxy %1 refused the request: %2").arg(proxy.Shown(), statusLine), false);
}

bool IsProxyStatus(int statusCode)
{
    return statusCode == 407 || statusCode == 502 || statusCode == 503 || statusCode == 504;
}

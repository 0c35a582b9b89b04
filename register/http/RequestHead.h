#pragma once

#include "register/http/ServiceUrl.h"

#include <QByteArray>
#include <QString>

// The path and query as they go on the wire: ASCII with every UTF-16 unit above 127 as "?". A
// space or a control character (below 0x21) goes out percent-encoded, so that no value inserted
// into an address can break the request line or add a header line; nothing else is escaped.
QByteArray WireTarget(const QString &pathAndQuery);

// The one request head of a list-page fetch, ending in the empty line. cookieHeader is the value
// of the Cookie line, which is left out when empty.
QByteArray RequestHead(const ServiceUrl &url, const QString &cookieHeader);

// The same request to a proxy (RFC 9112 3.2.2): the target in absolute form, "http://" and the
// Host header's value before the path and query, and the same header lines, with
// "Proxy-Authorization" (RFC 9110 11.7.2) after User-Agent where proxyAuthorization is not empty.
// The value must hold no CR or LF.
QByteArray ProxyRequestHead(const ServiceUrl &url, const QString &cookieHeader, const QByteArray &proxyAuthorization);

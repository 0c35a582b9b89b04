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

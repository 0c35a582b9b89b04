#pragma once

#include "register/http/ServiceUrl.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// An HTTP proxy that the list-page requests go through (RFC 9110 3.7), with the credentials it
// asks for, if any.
struct ProxyServer {
    QString host;
    int port = 0;
    QString user;
    QString password;

    // "http://host:port": how every message names the proxy. The credentials never show.
    QString Shown() const;
    // The Proxy-Authorization value (RFC 9110 11.7.1) of the Basic scheme (RFC 7617 2): "Basic "
    // and the base64 of the UTF-8 of user ":" password; empty without credentials.
    QByteArray Authorization() const;
};

bool operator==(const ProxyServer &left, const ProxyServer &right);

// The proxy for a request to the service's address, nothing for a direct connection. Throws
// ProxyAddressError when the system names a proxy that cannot be used.
using ProxyChoice = std::function<std::optional<ProxyServer>(const ServiceUrl &target)>;

// curl's default port of a proxy address that names none.
inline constexpr int CurlProxyPort = 1080;

// Reads "[http://][user[:password]@]host[:port][/]": user and password percent-decoded, the port
// defaultPort where none is given. Throws ProxyAddressError for another scheme, no host, a port
// that is not 1..65535, a ":" in the user (RFC 7617 2) or any control character, before or after
// decoding: nothing from a proxy address may add a line to a request head.
ProxyServer ParseProxyUrl(const QString &text, int defaultPort = CurlProxyPort);

// The proxy address with any "user:password@" left out, for messages about it.
QString WithoutCredentials(const QString &proxyUrl);

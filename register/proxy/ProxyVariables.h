#pragma once

#include "register/proxy/ProxyServer.h"

#include <functional>

// An environment variable's value, empty where it is not set.
using EnvironmentVariable = std::function<QString(const char *name)>;

// The proxy for the target as curl reads the environment: http_proxy, only in lower case (CGI
// sets HTTP_PROXY from a request's "Proxy:" header, so a server's program would take its proxy
// from whoever sent the request), unless no_proxy, else NO_PROXY, names the target (NoProxyNames).
// Nothing when http_proxy is empty. Throws ProxyAddressError for an address that cannot be used.
std::optional<ProxyServer> ProxyFromVariables(const EnvironmentVariable &variable, const ServiceUrl &target);

// The choice ProxyFromVariables makes at each request, over these variables.
ProxyChoice VariablesProxyChoice(EnvironmentVariable variable);

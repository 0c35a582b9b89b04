#pragma once

#include "register/proxy/ProxyServer.h"

// The proxy the system names for each request: on Windows the user's proxy settings
// (UserProxySettings, through WinHTTP); elsewhere http_proxy and no_proxy as curl reads them
// (ProxyVariables). Both front ends take it unless told otherwise.
ProxyChoice SystemProxyChoice();

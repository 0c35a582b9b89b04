#pragma once

#include <QString>

// Whether curl's no_proxy list names the host, so that it is reached directly. Entries are
// separated by commas or blanks; "*" names every host; an entry names its host and every host
// under it ("example.com" and ".example.com" both name www.example.com, not badexample.com),
// compared without regard to case, a trailing "." ignored; an entry with ":port" names the host
// on that port only.
bool NoProxyNames(const QString &noProxy, const QString &host, int port);

// Whether a WinHTTP proxy bypass list names the host (WINHTTP_PROXY_INFO): server names separated
// by semicolons or whitespace, "*" standing for any run of characters, compared without regard to
// case; "<local>" names every host without a period. An entry with ":port" names the host on that
// port only, and one with "http://" names the host over http.
bool BypassListNames(const QString &bypassList, const QString &host, int port);

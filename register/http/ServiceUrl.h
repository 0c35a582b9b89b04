#pragma once

#include <QString>

// Where one list-page request goes: the address split into its parts.
struct ServiceUrl {
    QString scheme;
    QString host;
    // 80 unless the address names another port.
    int port = 80;
    // From the first "/" after the host to the end of the address, cut at a "#"; "/" when the
    // address has no path.
    QString pathAndQuery;

    // The path and query up to the "?"; cookies are stored and sent for its directory (see
    // HttpClient).
    QString Path() const;
};

// Splits a full address ("http://host[:port]/path?query"). An address without "://" or with a
// port that is not a number from 1 to 65535 throws TallimarError.
ServiceUrl ParseServiceUrl(const QString &address);

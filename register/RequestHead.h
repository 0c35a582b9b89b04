#pragma once

#include <QByteArray>
#include <QString>

// Where one list-page request goes: the address split into its parts.
struct RequestTarget {
    QString scheme;
    QString host;
    // 80 unless the address names another port.
    int port = 80;
    // From the first "/" after the host to the end of the address, cut at a "#"; "/" when the
    // address has no path.
    QString target;

    // The target up to its "?"; cookies are stored and sent for its directory (see HttpClient).
    QString Path() const;
};

// Splits a full address ("http://host[:port]/path?query"). An address without "://" or with a
// port that is not a number from 1 to 65535 throws TallimarError.
RequestTarget SplitAddress(const QString &address);

// The request target as it goes on the wire: ASCII with every UTF-16 unit above 127 as "?". A
// space or a control character (below 0x21) goes out percent-encoded, so that no value inserted
// into an address can break the request line or add a header line; nothing else is escaped.
QByteArray WireTarget(const QString &target);

// The one request head of a list-page fetch, ending in the empty line. cookieHeader is the value
// of the Cookie line, which is left out when empty.
QByteArray RequestHead(const RequestTarget &request, const QString &cookieHeader);

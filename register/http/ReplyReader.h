#pragma once

#include "BuildSettings.h"
#include "base/TallimarError.h"
#include "register/http/HeaderList.h"
#include "register/transport/ByteSource.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>

// "Connection Closed Gracefully.": the service closed the connection before the reply was whole.
class ConnectionClosedError : public TallimarError
{
public:
    ConnectionClosedError();
};

// One reply of the register service as read from the wire, body undecoded.
struct Reply {
    QString statusLine;
    int statusCode = -1;
    // The head's fields, followed by the trailer fields of a chunked body.
    HeaderList headers;
    QByteArray body;
    // False when the reply asks for the connection to be closed, when the connection ended while
    // the reply was read, or when the reply's end could not be found.
    bool keepAlive = true;
    // True when the connection ended before the body reached the length its head declared: the
    // body is then only the part that came.
    bool bodyCutShort = false;
};

// How much of one reply is read before it fails, so that a broken or hostile service cannot make
// the client hold more than this in memory. Far above any list page of the register.
struct ReplyLimits {
    // Bytes of the status and header lines, line ends included, over the interim heads and the
    // trailers of a chunked body as well; past them the reply fails with "Max header size exceeded.".
    qint64 headBytes = qint64(256) * 1024;
    // Header lines, a folded continuation line counting as one, over the interim heads and the
    // trailers as well; past them the reply fails with "Max header count exceeded.".
    int headerFields = 1000;
    // Bytes of the body, chunk framing not counted; past them the reply fails with "Max body size
    // exceeded.". A declared length beyond it is not refused: only bytes that arrive count.
    qint64 bodyBytes = BuildSettings::MaxBodyBytes;
};

// Reads replies from a source, with a buffer of its own: bytes read past the end of a reply are
// discarded with the reader.
class ReplyReader
{
public:
    // Called with every head read, interim (status 100) heads included, before its body is read.
    using HeadHandler = std::function<void(const HeaderList &headers)>;

    // A status or header line longer than this fails with "Max line length exceeded.".
    static constexpr qsizetype MaxLineLength = 16384;
    // A redirect's body is read only when its first bytes arrive within this time.
    static constexpr std::chrono::milliseconds RedirectBodyWait { 5000 };

    explicit ReplyReader(ByteSource &source, ReplyLimits limits = {});

    // Reads one reply: the head (repeated while the status is 100), then the body as the status
    // and framing say. Throws TallimarError for "Connection Closed Gracefully.", "Max line length
    // exceeded." and the messages of the limits; the status itself is left to the caller.
    Reply ReadReply(const HeadHandler &onHead = {});

private:
    bool FillBuffer();
    qsizetype ReadLine(QString &line);
    bool ReadHeadLine(QString &line);
    bool ReadFieldLines(HeaderList &headers);
    void ReadHead(Reply &reply);
    void ReadBody(Reply &reply);
    void ReadChunkedBody(Reply &reply);
    qint64 TakeBody(QByteArray &body, qint64 count);

    ByteSource &m_source;
    ReplyLimits m_limits;
    QByteArray m_buffer;
    qsizetype m_position = 0;
    bool m_closed = false;
    // Set when a chunk size line does not read as a size: where the reply ends is unknown.
    bool m_framingLost = false;
    qint64 m_headBytes = 0;
    int m_headerFields = 0;
};

// The status code of a status line: its second space-separated word, up to a "." if any, as an
// integer; -1 when there is none.
int StatusCodeOf(const QString &statusLine);

// Whether the status ends the fetch with a page (200-299) rather than with the status line.
inline bool IsSuccessStatus(int statusCode)
{
    return statusCode >= 200 && statusCode <= 299;
}

#pragma once

#include "register/HeaderList.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstddef>
#include <functional>

// Where reply bytes come from: the connection to the register service, or memory in tests.
class ByteSource
{
public:
    virtual ~ByteSource() = default;

    // Reads at least one byte and at most size bytes into buffer; 0 when the peer has closed the
    // connection cleanly. Network failures and the read time-out are thrown.
    virtual std::size_t ReadSome(char *buffer, std::size_t size) = 0;
    // Whether reply bytes arrive (or the peer closes) within wait; false when nothing happens.
    virtual bool WaitForData(std::chrono::milliseconds wait) = 0;
};

// One reply of the register service as read from the wire, body undecoded.
struct Reply {
    QString statusLine;
    int statusCode = -1;
    // The head's fields, followed by the trailer fields of a chunked body.
    HeaderList headers;
    QByteArray body;
    // False when the reply asks for the connection to be closed, or when the connection ended
    // while the reply was read.
    bool keepAlive = true;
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

    explicit ReplyReader(ByteSource &source);

    // Reads one reply: the head (repeated while the status is 100), then the body as the status
    // and framing say. Throws TallimarError for "Connection Closed Gracefully." and "Max line
    // length exceeded."; the status itself is left to the caller.
    Reply ReadReply(const HeadHandler &onHead = {});

private:
    bool FillBuffer();
    bool ReadLine(QString &line);
    void ReadHead(Reply &reply);
    void ReadBody(Reply &reply);
    void ReadChunkedBody(Reply &reply);
    QByteArray TakeBytes(qint64 count);

    ByteSource &m_source;
    QByteArray m_buffer;
    qsizetype m_position = 0;
    bool m_closed = false;
};

// The status code of a status line: its second space-separated word, up to a "." if any, as an
// integer; -1 when there is none.
int StatusCodeOf(const QString &statusLine);

// Whether the status ends the fetch with a page (200-299) rather than with the status line.
inline bool IsSuccessStatus(int statusCode)
{
    return statusCode >= 200 && statusCode <= 299;
}

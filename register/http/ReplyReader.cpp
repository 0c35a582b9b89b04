#include "register/http/ReplyReader.h"

#include "base/Ascii.h"
#include "base/TallimarError.h"

#include <QStringList>
#include <algorithm>
#include <limits>
#include <optional>

ConnectionClosedError::ConnectionClosedError()
    : TallimarError(QStringLiteral("Connection Closed Gracefully."))
{
}

namespace
{

const QString MaxLineExceeded = QStringLiteral("Max line length exceeded.");
const QString MaxHeadExceeded = QStringLiteral("Max header size exceeded.");
const QString MaxFieldsExceeded = QStringLiteral("Max header count exceeded.");
const QString MaxBodyExceeded = QStringLiteral("Max body size exceeded.");
constexpr std::size_t ReadChunk = std::size_t(64) * 1024;

// Head lines are ASCII; any other byte reads as the replacement character.
QString AsciiText(const char *bytes, qsizetype size)
{
    QString text(size, Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        out[i] = byte > 127 ? QChar(QChar::ReplacementCharacter) : QChar(byte);
    }
    return text;
}

// An optional sign and digits of the base, nothing else. Values beyond 2^47 do not read, so that
// no length or size overflows.
bool ParseHttpInteger(const QString &text, qint64 &value, int base = 10)
{
    const bool negative = text.startsWith(u'-');
    const qsizetype first = negative || text.startsWith(u'+') ? 1 : 0;
    if (first == text.size())
        return false;
    value = 0;
    for (qsizetype i = first; i < text.size(); ++i) {
        const int digit = HexDigitValue(text[i]);
        if (digit < 0 || digit >= base || value > (qint64(1) << 47))
            return false;
        value = value * base + digit;
    }
    if (negative)
        value = -value;
    return true;
}

// Header lines become fields: the name up to the first ":", the value after it, both trimmed.
void AddHeaderLines(HeaderList &headers, const QStringList &lines)
{
    QList<HeaderList::Field> fields;
    for (const QString &line : lines) {
        // RFC 7230 3.2.4: a line that begins with white space continues the previous field.
        if ((line.startsWith(u' ') || line.startsWith(u'\t')) && !fields.isEmpty()) {
            fields.last().value += u' ' + line.trimmed();
            continue;
        }
        const qsizetype colon = line.indexOf(u':');
        fields.append({ line.left(colon).trimmed(), colon < 0 ? QString() : line.mid(colon + 1).trimmed() });
    }
    for (const HeaderList::Field &field : fields)
        headers.Add(field.name, field.value);
}

bool IsChunked(const HeaderList &headers)
{
    return headers.Values(QStringLiteral("Transfer-Encoding")).join(u',').contains(u"chunked", Qt::CaseInsensitive);
}

// The declared body length, -1 when there is none that reads as a length.
qint64 ContentLengthOf(const HeaderList &headers)
{
    qint64 length = -1;
    if (!ParseHttpInteger(headers.Value(QStringLiteral("Content-Length")).trimmed(), length) || length < 0)
        return -1;
    return length;
}

// The chunk size line: hexadecimal digits, with anything from a ";" on ignored. Nothing when the
// line does not read as a size.
std::optional<qint64> ChunkSizeOf(const QString &line)
{
    qint64 size = 0;
    if (!ParseHttpInteger(line.section(u';', 0, 0).trimmed(), size, 16) || size < 0)
        return std::nullopt;
    return size;
}

bool AsksToClose(const HeaderList &headers)
{
    for (const char *name : { "Connection", "Proxy-Connection" })
        if (headers.Value(QString::fromLatin1(name)).trimmed().compare(u"close", Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool HasNoBody(int statusCode)
{
    return statusCode == 204 || statusCode == 304 || (statusCode >= 100 && statusCode <= 199);
}

} // namespace

ReplyReader::ReplyReader(ByteSource &source, ReplyLimits limits)
    : m_source(source)
    , m_limits(limits)
{
}

Reply ReplyReader::ReadReply(const HeadHandler &onHead)
{
    Reply reply;
    m_framingLost = false;
    m_headBytes = 0;
    m_headerFields = 0;
    do {
        ReadHead(reply);
        if (onHead)
            onHead(reply.headers);
    } while (reply.statusCode == 100);
    ReadBody(reply);
    reply.keepAlive = !m_closed && !m_framingLost && !AsksToClose(reply.headers);
    return reply;
}

void ReplyReader::ReadHead(Reply &reply)
{
    reply.headers.Clear();
    if (!ReadHeadLine(reply.statusLine))
        throw ConnectionClosedError();
    reply.statusCode = StatusCodeOf(reply.statusLine);
    // A close while the header lines are read leaves the head with the lines read so far.
    ReadFieldLines(reply.headers);
}

// Header lines up to an empty line, each counted against the limits; false when the connection
// closes first, the lines read so far being added all the same.
bool ReplyReader::ReadFieldLines(HeaderList &headers)
{
    QStringList lines;
    QString line;
    bool ended = false;
    while (ReadHeadLine(line)) {
        if (line.isEmpty()) {
            ended = true;
            break;
        }
        if (++m_headerFields > m_limits.headerFields)
            throw TallimarError(MaxFieldsExceeded);
        lines.append(line);
    }
    AddHeaderLines(headers, lines);
    return ended;
}

// A status, header or trailer line; false when the connection closes first.
bool ReplyReader::ReadHeadLine(QString &line)
{
    const qsizetype bytes = ReadLine(line);
    m_headBytes += bytes;
    if (m_headBytes > m_limits.headBytes)
        throw TallimarError(MaxHeadExceeded);
    return bytes > 0;
}

void ReplyReader::ReadBody(Reply &reply)
{
    if (HasNoBody(reply.statusCode))
        return;
    const bool chunked = IsChunked(reply.headers);
    const qint64 length = chunked ? -1 : ContentLengthOf(reply.headers);
    if (length == 0)
        return;
    // A redirect is not followed; its body is only read when the service sends one promptly.
    const bool redirect = reply.statusCode >= 300 && reply.statusCode <= 399;
    if (redirect && m_position == m_buffer.size() && !m_closed && !m_source.WaitForData(RedirectBodyWait))
        return;
    if (chunked) {
        ReadChunkedBody(reply);
    } else if (length > 0) {
        // A declared length is only a hint: the service may close early, or declare more than it has.
        reply.body.reserve(static_cast<qsizetype>(std::min({ length, m_limits.bodyBytes, qint64(1024 * 1024) })));
        reply.bodyCutShort = TakeBody(reply.body, length) < length;
    } else {
        TakeBody(reply.body, std::numeric_limits<qint64>::max());
    }
}

// RFC 7230 4.1: chunks up to the one of size 0, then trailer lines up to an empty line. A size line
// that is not hexadecimal ends the body with what it has; what follows cannot be told from the
// next reply, so the connection is not used again.
void ReplyReader::ReadChunkedBody(Reply &reply)
{
    QString line;
    for (;;) {
        if (ReadLine(line) == 0)
            throw ConnectionClosedError();
        const std::optional<qint64> size = ChunkSizeOf(line);
        if (!size) {
            m_framingLost = true;
            return;
        }
        if (*size == 0)
            break;
        if (TakeBody(reply.body, *size) < *size || ReadLine(line) == 0)
            throw ConnectionClosedError();
    }
    // Unlike a head's fields, the trailers must end in their empty line.
    if (!ReadFieldLines(reply.headers))
        throw ConnectionClosedError();
}

// Up to count more bytes of the body; fewer when the peer closes the connection first. Returns
// how many were added.
qint64 ReplyReader::TakeBody(QByteArray &body, qint64 count)
{
    qint64 taken = 0;
    while (taken < count) {
        if (m_position == m_buffer.size() && !FillBuffer())
            break;
        const qsizetype take = static_cast<qsizetype>(std::min<qint64>(count - taken, m_buffer.size() - m_position));
        if (body.size() + take > m_limits.bodyBytes)
            throw TallimarError(MaxBodyExceeded);
        body.append(m_buffer.constData() + m_position, take);
        m_position += take;
        taken += take;
    }
    return taken;
}

// A line up to LF, without the LF and a CR before it. Returns the bytes it took, its end included;
// 0 when the connection closes first (an unfinished line is not a line).
qsizetype ReplyReader::ReadLine(QString &line)
{
    qsizetype scanned = 0;
    for (;;) {
        const qsizetype lineFeed = m_buffer.indexOf('\n', m_position + scanned);
        if (lineFeed >= 0) {
            qsizetype end = lineFeed;
            if (end > m_position && m_buffer[end - 1] == '\r')
                --end;
            if (end - m_position > MaxLineLength)
                throw TallimarError(MaxLineExceeded);
            line = AsciiText(m_buffer.constData() + m_position, end - m_position);
            const qsizetype taken = lineFeed + 1 - m_position;
            m_position = lineFeed + 1;
            return taken;
        }
        scanned = m_buffer.size() - m_position;
        // One byte more than the limit may still be the CR of a line of full length.
        if (scanned > MaxLineLength + 1)
            throw TallimarError(MaxLineExceeded);
        if (!FillBuffer()) {
            m_position = m_buffer.size();
            return 0;
        }
    }
}

bool ReplyReader::FillBuffer()
{
    if (m_closed)
        return false;
    m_buffer.remove(0, m_position);
    m_position = 0;
    const qsizetype kept = m_buffer.size();
    m_buffer.resize(kept + static_cast<qsizetype>(ReadChunk));
    const std::size_t received = m_source.ReadSome(m_buffer.data() + kept, ReadChunk);
    m_buffer.resize(kept + static_cast<qsizetype>(received));
    m_closed = received == 0;
    return !m_closed;
}

int StatusCodeOf(const QString &statusLine)
{
    const QStringList words = statusLine.split(u' ', Qt::SkipEmptyParts);
    qint64 code = -1;
    if (words.size() < 2 || !ParseHttpInteger(words[1].section(u'.', 0, 0), code) || code != static_cast<int>(code))
        return -1;
    return static_cast<int>(code);
}

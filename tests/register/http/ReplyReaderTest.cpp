#include "register/http/ReplyReader.h"

#include "base/TallimarError.h"
#include "register/transport/SocketErrors.h"
#include "support/QtPrinters.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace
{

// The reply in memory, handed out step bytes per read and then a clean close; WaitForData
// answers as the row says (true: the service sends the rest promptly).
class GrindSource : public ByteSource
{
public:
    GrindSource(QByteArray bytes, std::size_t step, bool dataArrives)
        : m_bytes(std::move(bytes))
        , m_step(step)
        , m_dataArrives(dataArrives)
    {
    }

    std::size_t ReadSome(char *buffer, std::size_t size) override
    {
        const auto left = static_cast<std::size_t>(m_bytes.size() - m_offset);
        const std::size_t count = std::min({ m_step, size, left });
        std::copy_n(m_bytes.constData() + m_offset, count, buffer);
        m_offset += static_cast<qsizetype>(count);
        return count;
    }

    bool WaitForData(std::chrono::milliseconds /*wait*/) override { return m_dataArrives; }

private:
    QByteArray m_bytes;
    qsizetype m_offset = 0;
    std::size_t m_step;
    bool m_dataArrives;
};

// Every step from 1 byte per read up to 200, then a few larger ones and the whole reply at once.
std::set<std::size_t> GrindSteps(qsizetype size)
{
    std::set<std::size_t> steps;
    const auto whole = static_cast<std::size_t>(std::max<qsizetype>(size, 1));
    for (std::size_t step = 1; step <= std::min<std::size_t>(whole, 200); ++step)
        steps.insert(step);
    for (std::size_t step : { whole / 3, whole / 2, whole, whole + 1 })
        steps.insert(std::max<std::size_t>(step, 1));
    return steps;
}

struct ReplyCase {
    const char *name;
    QByteArray wire;
    QString statusLine;
    int statusCode;
    QStringList headers; // "Name: value", in order
    QByteArray body;
    bool keepAlive;
    int heads = 1;
    bool dataArrives = true;
};

QStringList FieldLines(const HeaderList &headers)
{
    QStringList lines;
    for (const HeaderList::Field &field : headers.Fields())
        lines.append(field.name + QStringLiteral(": ") + field.value);
    return lines;
}

void PrintTo(const ReplyCase &row, std::ostream *out)
{
    *out << row.name;
}

class ReplyReaderGrind : public testing::TestWithParam<ReplyCase>
{
};

TEST_P(ReplyReaderGrind, ReadsTheSameReplyWhateverTheSplit)
{
    const ReplyCase &row = GetParam();
    for (const std::size_t step : GrindSteps(row.wire.size())) {
        SCOPED_TRACE(testing::Message() << "bytes per read: " << step);
        GrindSource source(row.wire, step, row.dataArrives);
        int heads = 0;
        const Reply reply = ReplyReader(source).ReadReply([&](const HeaderList &) { ++heads; });
        EXPECT_EQ(reply.statusLine, row.statusLine);
        EXPECT_EQ(reply.statusCode, row.statusCode);
        EXPECT_EQ(FieldLines(reply.headers), row.headers);
        EXPECT_EQ(reply.body, row.body);
        EXPECT_EQ(reply.keepAlive, row.keepAlive);
        EXPECT_EQ(heads, row.heads);
        if (testing::Test::HasFailure())
            return;
    }
}

const QByteArray ThreeThousand(3000, 'x');
const QByteArray LineOfLimit = "X: " + QByteArray(ReplyReader::MaxLineLength - 3, 'a');

const ReplyCase ReplyCases[] = {
    { "ContentLength", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 5\r\n\r\nhello",
        "HTTP/1.1 200 OK", 200, { "Content-Type: text/html", "Content-Length: 5" }, "hello", true },
    { "BytesPastContentLengthNotBody", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nokHTTP/1.1", "HTTP/1.1 200 OK", 200,
        { "Content-Length: 2" }, "ok", true },
    { "LinesEndingInLfAlone", "HTTP/1.1 200 OK\nContent-Length: 2\n\nok", "HTTP/1.1 200 OK", 200,
        { "Content-Length: 2" }, "ok", true },
    { "OnlyCrBeforeLfDropped", "HTTP/1.1 200 OK\r\r\nX: a\rb\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 200 OK\r", 200,
        { "X: a\rb", "Content-Length: 0" }, "", true },
    { "Chunked",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n5;name=value\r\nhello\r\n a \r\n0123456789\r\n"
        "0\r\nX-Trailer: t\r\n\r\n",
        "HTTP/1.1 200 OK", 200, { "Transfer-Encoding: Chunked", "X-Trailer: t" }, "hello0123456789", true },
    { "ChunkedBeforeContentLength",
        "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nTransfer-Encoding: gzip, chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
        "HTTP/1.1 200 OK", 200, { "Content-Length: 100", "Transfer-Encoding: gzip, chunked" }, "abc", true },
    { "ReadToClose", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n<html>\r\n</html>", "HTTP/1.1 200 OK", 200,
        { "Content-Type: text/html" }, "<html>\r\n</html>", false },
    { "UnreadableContentLengthReadsToClose", "HTTP/1.1 200 OK\r\nContent-Length: 5x\r\n\r\nabcdefg", "HTTP/1.1 200 OK",
        200, { "Content-Length: 5x" }, "abcdefg", false },
    { "ContentLengthZero", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 200 OK", 200,
        { "Content-Length: 0" }, "", true },
    { "CleanCloseBeforeContentLength", "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n" + ThreeThousand,
        "HTTP/1.1 200 OK", 200, { "Content-Length: 5000" }, ThreeThousand, false },
    { "ConnectionClose", "HTTP/1.1 200 OK\r\nConnection:  Close \r\nContent-Length: 1\r\n\r\n1", "HTTP/1.1 200 OK", 200,
        { "Connection: Close", "Content-Length: 1" }, "1", false },
    { "ProxyConnectionClose", "HTTP/1.1 200 OK\r\nProxy-Connection: CLOSE\r\nContent-Length: 1\r\n\r\n1",
        "HTTP/1.1 200 OK", 200, { "Proxy-Connection: CLOSE", "Content-Length: 1" }, "1", false },
    { "ConnectionKeepAlive", "HTTP/1.0 200 OK\r\nConnection: keep-alive\r\nContent-Length: 1\r\n\r\n1",
        "HTTP/1.0 200 OK", 200, { "Connection: keep-alive", "Content-Length: 1" }, "1", true },
    { "FoldedHeaderLine", "HTTP/1.1 200 OK\r\nX-Long: a\r\n\tb\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 200 OK", 200,
        { "X-Long: a b", "Content-Length: 0" }, "", true },
    { "ContinueThenOk",
        "HTTP/1.1 100 Continue\r\nX-First: 1\r\n\r\nHTTP/1.1 100 Continue\r\n\r\n"
        "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok",
        "HTTP/1.1 200 OK", 200, { "Content-Length: 2" }, "ok", true, 3 },
    { "NoContentReadsNoBody", "HTTP/1.1 204 No Content\r\nContent-Length: 4\r\n\r\nnext", "HTTP/1.1 204 No Content",
        204, { "Content-Length: 4" }, "", true },
    { "NotModifiedHasNoBody", "HTTP/1.1 304 Not Modified\r\n\r\n", "HTTP/1.1 304 Not Modified", 304, {}, "", true },
    { "InformationalHasNoBody", "HTTP/1.1 101 Switching Protocols\r\n\r\nrest", "HTTP/1.1 101 Switching Protocols", 101,
        {}, "", true },
    { "ErrorStatusBodyRead", "HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nnf!", "HTTP/1.1 404 Not Found", 404,
        { "Content-Length: 3" }, "nf!", true },
    { "RedirectBodyReadWhenItArrives", "HTTP/1.1 302 Found\r\nLocation: /x\r\nContent-Length: 4\r\n\r\nmove",
        "HTTP/1.1 302 Found", 302, { "Location: /x", "Content-Length: 4" }, "move", true },
    { "RedirectBodyNotAwaited", "HTTP/1.1 301 Moved\r\nLocation: /x\r\nContent-Length: 4\r\n\r\n", "HTTP/1.1 301 Moved",
        301, { "Location: /x", "Content-Length: 4" }, "", true, 1, false },
    { "StatusLineWithoutCode", "garbage\r\n\r\nbody", "garbage", -1, {}, "body", false },
    { "CodeUpToDot", "HTTP/1.1 200.7 OK\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 200.7 OK", 200,
        { "Content-Length: 0" }, "", true },
    { "StatusLineKeptAsReceived", "HTTP/1.1  404   Not  Found \r\nContent-Length: 0\r\n\r\n",
        "HTTP/1.1  404   Not  Found ", 404, { "Content-Length: 0" }, "", true },
    { "BytesAboveAsciiReadAsReplacement", "HTTP/1.1 200 \xC3\xA9\r\nX: \xFF\r\nContent-Length: 0\r\n\r\n",
        QString::fromUtf8("HTTP/1.1 200 \uFFFD\uFFFD"), 200, { QString::fromUtf8("X: \uFFFD"), "Content-Length: 0" },
        "", true },
    { "CloseWhileHeadersReadKeepsThoseRead", "HTTP/1.1 200 OK\r\nSet-Cookie: a=1\r\nX-Cut", "HTTP/1.1 200 OK", 200,
        { "Set-Cookie: a=1" }, "", false },
    { "LineOfFullLength", "HTTP/1.1 200 OK\r\n" + LineOfLimit + "\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 200 OK", 200,
        { QString::fromLatin1(LineOfLimit), "Content-Length: 0" }, "", true },
    // What follows a size line that is not hexadecimal is neither trailers nor the next reply.
    { "NonHexChunkSizeEndsBodyAndConnection",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nhalf\r\nzz\r\nX-Next: 1\r\n\r\n", "HTTP/1.1 200 OK",
        200, { "Transfer-Encoding: chunked" }, "half", false },
    { "NegativeChunkSizeEndsBodyAndConnection",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n-1\r\nHTTP/1.1 200 OK\r\n\r\n", "HTTP/1.1 200 OK", 200,
        { "Transfer-Encoding: chunked" }, "", false },
};

INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyReaderGrind, testing::ValuesIn(ReplyCases), [](const auto &info) { return info.param.name; });

// What becomes of a reply under the limits: it reads, with this body, or the read fails with this
// message.
struct OutcomeCase {
    const char *name;
    ReplyLimits limits;
    QByteArray wire;
    // Empty when the reply reads, with this body.
    QString message;
    QByteArray body {};
};

void PrintTo(const OutcomeCase &row, std::ostream *out)
{
    *out << row.name;
}

class ReplyReaderOutcome : public testing::TestWithParam<OutcomeCase>
{
};

TEST_P(ReplyReaderOutcome, ReadsOrFailsWithTheMessageWhateverTheSplit)
{
    const OutcomeCase &row = GetParam();
    for (const std::size_t step : GrindSteps(row.wire.size())) {
        SCOPED_TRACE(testing::Message() << "bytes per read: " << step);
        GrindSource source(row.wire, step, true);
        try {
            const Reply reply = ReplyReader(source, row.limits).ReadReply();
            ASSERT_EQ(QString(), row.message) << "the reply read";
            ASSERT_EQ(reply.body, row.body);
        } catch (const TallimarError &error) {
            ASSERT_EQ(error.Message(), row.message);
        }
    }
}

const QString Closed = QStringLiteral("Connection Closed Gracefully.");
const QString TooLong = QStringLiteral("Max line length exceeded.");
const QString HeadTooLarge = QStringLiteral("Max header size exceeded.");
const QString TooManyFields = QStringLiteral("Max header count exceeded.");
const QString BodyTooLarge = QStringLiteral("Max body size exceeded.");

// A head of 44 bytes (40 with bare LF line ends) and 2 fields.
const QByteArray SmallHead = "HTTP/1.1 200 OK\r\nX: 1\r\nContent-Length: 3\r\n\r\nabc";
// A head of 44 bytes and 1 field, trailers of 5 bytes and 1 field.
const QByteArray ChunkedWithTrailer = "HTTP/1.1 200 OK\nTransfer-Encoding: chunked\n\n3\r\nabc\r\n0\r\nT:1\n\n";
// A head that would go on for ever: short lines, far more of them than any reply has.
const QByteArray LongHead = "HTTP/1.1 200 OK\r\n" + QByteArray("X: a\r\n").repeated(1001) + "\r\n";
const QByteArray ReadToClose = "HTTP/1.1 200 OK\r\n\r\n" + QByteArray(1000, 'x');
const QByteArray Chunked1000 = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
    + QByteArray("64\r\n" + QByteArray(100, 'x') + "\r\n").repeated(10) + "0\r\n\r\n";

const OutcomeCase OutcomeCases[] = {
    // Replies cut short, and lines longer than any reply has, under the default limits.
    { "NothingBeforeClose", {}, "", Closed },
    { "UnfinishedStatusLine", {}, "HTTP/1.1 200 OK", Closed },
    { "CloseAfterContinue", {}, "HTTP/1.1 100 Continue\r\n\r\n", Closed },
    { "CloseInsideChunk", {}, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhel", Closed },
    { "CloseBeforeLastChunk", {}, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n", Closed },
    { "CloseInsideTrailers", {}, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n0\r\nX: 1\r\n", Closed },
    { "HeaderLineOverLimit", {}, "HTTP/1.1 200 OK\r\n" + LineOfLimit + "a\r\n\r\n", TooLong },
    { "StatusLineOverLimitWithoutEnd", {}, QByteArray(ReplyReader::MaxLineLength + 2, 'H'), TooLong },
    { "ChunkSizeLineOverLimit", {},
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1;" + QByteArray(ReplyReader::MaxLineLength, 'e')
            + "\r\n",
        TooLong },
    // Replies up to a limit and past it.
    { "HeadAtLimit", { .headBytes = 44 }, SmallHead, {}, "abc" },
    { "HeadPastLimit", { .headBytes = 43 }, SmallHead, HeadTooLarge },
    { "LineEndsCountAsReceived", { .headBytes = 40 }, QByteArray(SmallHead).replace("\r\n", "\n"), {}, "abc" },
    { "InterimHeadsCount", { .headBytes = 44 + 24 }, "HTTP/1.1 100 Continue\r\n\r\n" + SmallHead, HeadTooLarge },
    { "TrailersCountAsHead", { .headBytes = 48 }, ChunkedWithTrailer, HeadTooLarge },
    { "TrailersWithinHeadLimit", { .headBytes = 49 }, ChunkedWithTrailer, {}, "abc" },
    { "FieldsAtLimit", { .headerFields = 2 }, SmallHead, {}, "abc" },
    { "FieldsPastLimit", { .headerFields = 1 }, SmallHead, TooManyFields },
    { "InterimHeadFieldsCount", { .headerFields = 2 }, "HTTP/1.1 100 Continue\r\nY: 1\r\n\r\n" + SmallHead,
        TooManyFields },
    { "TrailerFieldsCount", { .headerFields = 1 }, ChunkedWithTrailer, TooManyFields },
    { "FoldedLinesCount", { .headerFields = 2 }, "HTTP/1.1 200 OK\r\nX: 1\r\n 2\r\n 3\r\n\r\n", TooManyFields },
    { "EndlessHeadStopsAtFieldCount", {}, LongHead, TooManyFields },
    { "EndlessHeadStopsAtHeadSize", { .headBytes = 4000 }, LongHead, HeadTooLarge },
    { "BodyAtLimit", { .bodyBytes = 3 }, SmallHead, {}, "abc" },
    { "BodyPastLimit", { .bodyBytes = 2 }, SmallHead, BodyTooLarge },
    { "ReadToClosePastLimit", { .bodyBytes = 999 }, ReadToClose, BodyTooLarge },
    { "ReadToCloseAtLimit", { .bodyBytes = 1000 }, ReadToClose, {}, QByteArray(1000, 'x') },
    { "ChunkedPastLimit", { .bodyBytes = 999 }, Chunked1000, BodyTooLarge },
    { "ChunkedAtLimit", { .bodyBytes = 1000 }, Chunked1000, {}, QByteArray(1000, 'x') },
    // Only bytes that arrive count: a declared length beyond the limit is read as before.
    { "DeclaredLengthPastLimitClosedEarly", { .bodyBytes = 5 },
        "HTTP/1.1 200 OK\r\nContent-Length: 1000000000000\r\n\r\nabcde", {}, "abcde" },
    { "ChunkSizePastLimitClosedEarly", { .bodyBytes = 5 },
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffff\r\nabcde", Closed },
    { "RedirectBodyCounts", { .bodyBytes = 3 }, "HTTP/1.1 302 Found\r\nContent-Length: 4\r\n\r\nmove", BodyTooLarge },
};

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ReplyReaderOutcome, testing::ValuesIn(OutcomeCases), [](const auto &info) { return info.param.name; });

TEST(ReplyReader, DeclaredLengthReservesNoMoreThanTheLimit)
{
    GrindSource source("HTTP/1.1 200 OK\r\nContent-Length: 1000000000000\r\n\r\nabc", 1000, true);
    const Reply reply = ReplyReader(source, { .bodyBytes = 16 }).ReadReply();
    EXPECT_EQ(reply.body, "abc");
    EXPECT_LE(reply.body.capacity(), 16);
}

TEST(ReplyReader, HeadHandlerSeesEveryHeadBeforeTheBodyFails)
{
    GrindSource source("HTTP/1.1 100 Continue\r\nSet-Cookie: a=1\r\n\r\n"
                       "HTTP/1.1 200 OK\r\nSet-Cookie: b=2\r\nTransfer-Encoding: chunked\r\n\r\n9\r\ncut",
        7, true);
    QStringList cookies;
    EXPECT_THROW(ReplyReader(source).ReadReply(
                     [&](const HeaderList &headers) { cookies += headers.Values(QStringLiteral("Set-Cookie")); }),
        TallimarError);
    EXPECT_EQ(cookies, QStringList({ "a=1", "b=2" }));
}

TEST(ReplyReader, SourceFailureIsPassedOnUnchanged)
{
    class FailingSource : public ByteSource
    {
    public:
        std::size_t ReadSome(char *buffer, std::size_t /*size*/) override
        {
            if (m_reads++ == 0) {
                buffer[0] = 'H';
                return 1;
            }
            throw SocketError(10054, QStringLiteral("Connection reset by peer."));
        }
        bool WaitForData(std::chrono::milliseconds /*wait*/) override { return true; }

    private:
        int m_reads = 0;
    } source;
    try {
        ReplyReader(source).ReadReply();
        ADD_FAILURE() << "no failure";
    } catch (const SocketError &error) {
        EXPECT_EQ(error.Number(), 10054);
    }
}

struct CodeCase {
    const char *line;
    int code;
};

TEST(StatusCodeOf, SecondWordUpToDotAsInteger)
{
    const CodeCase cases[] = {
        { "HTTP/1.1 200 OK", 200 },
        { "HTTP/1.1 404", 404 },
        { "HTTP/1.1 302.1 Found", 302 },
        { "HTTP/1.1 OK 200", -1 },
        { "HTTP/1.1", -1 },
        { "", -1 },
        { "HTTP/1.1 2OO OK", -1 },
        { "HTTP/1.1 -5 x", -5 },
        { "HTTP/1.1 +7 x", 7 },
        { "HTTP/1.1 .200 x", -1 },
        { "HTTP/1.1 99999999999 x", -1 },
    };
    for (const CodeCase &row : cases)
        EXPECT_EQ(StatusCodeOf(QString::fromLatin1(row.line)), row.code) << row.line;
}

} // namespace

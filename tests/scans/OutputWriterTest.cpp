#include "scans/OutputWriter.h"

#include "base/CodePage.h"
#include "records/RegistrationLines.h"
#include "scans/OutputFormats.h"
#include "store/ResultExport.h"
#include "support/QtPrinters.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <deque>
#include <gtest/gtest.h>
#include <thread>

namespace
{

QDateTime At(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

// Texts that each format treats apart: a formula start, separators and quotation marks, line
// breaks, control characters, a leading U+FEFF, characters outside GBK, empty texts and nothing.
std::vector<Registration> Registrations()
{
    std::vector<Registration> registrations;
    const QStringList texts { QStringLiteral("北京星河数据科技有限公司（中国）"), QStringLiteral("=1+2"),
        QStringLiteral("a,b \"c\""), QStringLiteral("line\r\nbreak"), QString(QChar(0xFEFF)) + QStringLiteral("mark"),
        QStringLiteral("tab\tbell\a"), QStringLiteral("-x"), QStringLiteral("😀 €"), QString(), QStringLiteral("@h") };
    for (int place = 0; place < 300; ++place) {
        Registration registration;
        registration.number = QStringLiteral("2013SR%1").arg(place, 7, 10, QChar(u'0'));
        if (place % 4 != 3)
            registration.cell = texts.at(place % texts.size());
        for (int detail = 0; detail < DetailCount; ++detail)
            if ((place + detail) % 5 != 0)
                registration.details[detail] = texts.at((place + detail) % texts.size());
        // Years from 69 to 3870, leap days and the epoch among them.
        registration.firstSeen = At(qint64(place - 150) * 400'000'003LL);
        registration.lastSeen = registration.firstSeen.addSecs(qint64(place) * 86400);
        registrations.push_back(registration);
    }
    return registrations;
}

struct Written {
    QByteArray bytes;
    QString text;
    int pieces = 0;
};

// A writer of a search's registrations whose pieces are gathered into written.
OutputWriter WriterInto(Written &written, OutputFormat format, int codePage, OutputWriter::PieceText text)
{
    return OutputWriter(
        format, OutputColumns::Search, codePage,
        [&written](const OutputDocument &piece) {
            written.bytes += piece.bytes;
            written.text += piece.text;
            ++written.pieces;
        },
        text);
}

Written Write(OutputFormat format, int codePage, OutputWriter::PieceText text, bool asRows)
{
    Written written;
    OutputWriter writer = WriterInto(written, format, codePage, text);
    for (const Registration &registration : Registrations()) {
        if (asRows)
            writer.Add(RegistrationBytes(registration).View());
        else
            writer.Add(registration);
    }
    writer.Finish();
    return written;
}

// The same rows made ready by the writer's RowFormat, in batches of the sizes given in turn (as the
// readers' runs cut them), each batch formatted on a thread of its own, all at once, and handed over
// in order; the first rowsOneByOne rows added one by one before them.
Written WriteFormatted(
    OutputFormat format, int codePage, OutputWriter::PieceText text, const std::vector<int> &sizes, int rowsOneByOne)
{
    Written written;
    OutputWriter writer = WriterInto(written, format, codePage, text);
    const std::vector<Registration> registrations = Registrations();
    for (int place = 0; place < rowsOneByOne; ++place)
        writer.Add(RegistrationBytes(registrations[size_t(place)]).View());
    std::deque<FormattedRows> batches;
    std::vector<std::thread> formatting;
    for (size_t start = size_t(rowsOneByOne), turn = 0; start < registrations.size(); ++turn) {
        const size_t end = std::min(registrations.size(), start + size_t(sizes[turn % sizes.size()]));
        batches.emplace_back();
        formatting.emplace_back([&writer, &registrations, &batch = batches.back(), start, end] {
            for (size_t place = start; place < end; ++place)
                writer.RowFormat().Add(batch, RegistrationBytes(registrations[place]).View());
            writer.RowFormat().Complete(batch);
        });
        start = end;
    }
    for (std::thread &thread : formatting)
        thread.join();
    for (const FormattedRows &batch : batches)
        writer.Add(batch);
    writer.Finish();
    return written;
}

QStringList Fields(const Registration &registration)
{
    QStringList fields { registration.number };
    for (const std::optional<QString> &detail : registration.details)
        fields << detail.value_or(QString());
    return fields << registration.cell.value_or(QString()) << QString::fromLatin1(UtcTimeText(registration.firstSeen))
                  << QString::fromLatin1(UtcTimeText(registration.lastSeen));
}

// The bytes of a search's output, written from its rows' UTF-8, are what the formats' own rules
// make of the registrations' texts: the holder report's lines as the export converts them, csv's
// rows as DataRow writes them, and JSON lines that read back as the registrations.
TEST(OutputWriter, RowsOfBytesAreWrittenAsTheFormatsRulesHaveIt)
{
    const std::vector<Registration> registrations = Registrations();
    for (const int codePage : { int(CodePage::Gbk), int(CodePage::Utf8) }) {
        SCOPED_TRACE(codePage);
        QStringList lines;
        for (const Registration &registration : registrations) {
            QStringList details;
            for (const std::optional<QString> &detail : registration.details)
                details << detail.value_or(QString());
            lines << HolderReportLines({ HolderRegistration { registration.number, details } });
        }
        const Written text = Write(OutputFormat::Text, codePage, OutputWriter::PieceText::Wanted, true);
        EXPECT_EQ(text.bytes, ExportBytes(lines, codePage));
        EXPECT_EQ(text.text, lines.join(u'\n') + u'\n');
    }
    QString csv = CsvRow(
        HolderHeader() << QStringLiteral("列出项") << QStringLiteral("首次读到") << QStringLiteral("最后读到"));
    for (const Registration &registration : registrations)
        csv += DataRow(Fields(registration));
    EXPECT_EQ(Write(OutputFormat::Csv, CodePage::Gbk, OutputWriter::PieceText::Wanted, true).bytes,
        QByteArray("\xEF\xBB\xBF") + csv.toUtf8());

    const QByteArray jsonl = Write(OutputFormat::Jsonl, CodePage::Gbk, OutputWriter::PieceText::Wanted, true).bytes;
    const QList<QByteArray> jsonLines = jsonl.split('\n');
    ASSERT_EQ(jsonLines.size(), qsizetype(registrations.size()) + 1);
    for (size_t place = 0; place < registrations.size(); ++place) {
        EXPECT_EQ(ParseRegistrationJsonLine(jsonLines.at(qsizetype(place))), registrations[place]) << place;
        EXPECT_TRUE(QJsonDocument::fromJson(jsonLines.at(qsizetype(place))).isObject()) << place;
    }
}

// Registrations and their rows give the same pieces, with their text or without it.
TEST(OutputWriter, PiecesAreTheSameWithOrWithoutTheirText)
{
    for (const OutputFormat format : { OutputFormat::Text, OutputFormat::Csv, OutputFormat::Jsonl }) {
        SCOPED_TRACE(int(format));
        const Written registrations = Write(format, CodePage::Gbk, OutputWriter::PieceText::Wanted, false);
        const Written rows = Write(format, CodePage::Gbk, OutputWriter::PieceText::Wanted, true);
        const Written bytesAlone = Write(format, CodePage::Gbk, OutputWriter::PieceText::NotWanted, true);
        EXPECT_EQ(rows.bytes, registrations.bytes);
        EXPECT_EQ(rows.text, registrations.text);
        EXPECT_EQ(bytesAlone.bytes, registrations.bytes);
        EXPECT_TRUE(bytesAlone.text.isEmpty());
        // 300 entries: a piece of 256 and the rest.
        EXPECT_EQ(bytesAlone.pieces, 2);
    }
}

// Rows made ready on the threads that read them, in batches cut anywhere, write the bytes and text
// of the rows added one by one: the text report converted to each kind of code page across the
// batches' boundaries (also those that shift between character sets, whose bytes depend on what
// came before), csv's header and byte-order mark and the UTF-8 report's mark once, at the start,
// after rows added one by one too.
TEST(OutputWriter, FormattedRowsAreTheRowsAddedOneByOne)
{
    struct Case {
        OutputFormat format;
        int codePage;
    };
    const Case cases[] = { { OutputFormat::Text, CodePage::Gbk }, { OutputFormat::Text, CodePage::Utf8 },
        { OutputFormat::Text, 54936 }, { OutputFormat::Text, CodePage::Utf16Le }, { OutputFormat::Text, 932 },
        { OutputFormat::Text, CodePage::Latin1 }, { OutputFormat::Text, CodePage::UsAscii },
        { OutputFormat::Text, 65000 }, { OutputFormat::Text, 50220 }, { OutputFormat::Text, 50225 },
        { OutputFormat::Text, 52936 }, { OutputFormat::Csv, CodePage::Gbk }, { OutputFormat::Jsonl, CodePage::Gbk } };
    const std::vector<int> cuts[] = { { 1 }, { 3, 255, 1, 256 }, { 40 }, { 1000 } };
    for (const Case &test : cases) {
        for (const OutputWriter::PieceText text :
            { OutputWriter::PieceText::Wanted, OutputWriter::PieceText::NotWanted }) {
            const Written expected = Write(test.format, test.codePage, text, true);
            for (const std::vector<int> &sizes : cuts) {
                for (const int rowsOneByOne : { 0, 10 }) {
                    SCOPED_TRACE(testing::Message() << int(test.format) << " in " << test.codePage << ", batches of "
                                                    << sizes.front() << " after " << rowsOneByOne);
                    const Written formatted = WriteFormatted(test.format, test.codePage, text, sizes, rowsOneByOne);
                    EXPECT_EQ(formatted.bytes, expected.bytes);
                    EXPECT_EQ(formatted.text, expected.text);
                }
            }
        }
    }
}

} // namespace

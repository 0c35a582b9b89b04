#include "scans/OutputWriter.h"

#include "base/CodePage.h"
#include "records/RegistrationLines.h"
#include "scans/OutputFormats.h"
#include "store/ResultExport.h"
#include "support/QtPrinters.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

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

Written Write(OutputFormat format, int codePage, OutputWriter::PieceText text, bool asRows)
{
    Written written;
    OutputWriter writer(
        format, OutputColumns::Search, codePage,
        [&](const OutputDocument &piece) {
            written.bytes += piece.bytes;
            written.text += piece.text;
            ++written.pieces;
        },
        text);
    for (const Registration &registration : Registrations()) {
        if (asRows)
            writer.Add(RegistrationBytes(registration).View());
        else
            writer.Add(registration);
    }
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

} // namespace

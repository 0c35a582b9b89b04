#include "scans/SearchRowFormat.h"

#include "base/CodePage.h"
#include "queries/HolderReport.h"
#include "records/RegistrationLines.h"
#include "records/ReservedAppend.h"

namespace
{

// A csv field of the register's text as DataRow writes it, from its UTF-8 bytes: the formula
// starts get their "'", and a field with a separator, a quotation mark or a line break is quoted.
// At most twice its bytes and three more.
void WriteCsvField(ReservedAppend &out, QByteArrayView field)
{
    const bool formula = !field.isEmpty() && QByteArrayView("=+-@\t\r").contains(field.front());
    bool quoted = false;
    for (const char byte : field)
        if (byte == ',' || byte == '"' || byte == '\r' || byte == '\n') {
            quoted = true;
            break;
        }
    if (!quoted) {
        if (formula)
            out.Put('\'');
        out.Put(field);
        return;
    }
    out.Put(formula ? QByteArrayView("\"'") : QByteArrayView("\""));
    for (const char byte : field) {
        if (byte == '"')
            out.Put('"');
        out.Put(byte);
    }
    out.Put('"');
}

qsizetype MostCsvFieldBytes(std::optional<QByteArrayView> field)
{
    return 2 * (field ? field->size() : 0) + 3;
}

// The text report's lines of one registration with every text empty are its labels, in order:
// the number's, the seven details' and the separator line.
const std::array<QByteArray, 2 + DetailCount> &ReportLabels()
{
    static const std::array<QByteArray, 2 + DetailCount> labels = [] {
        const QStringList lines = HolderReportLines({ HolderRegistration { QString(), QStringList(DetailCount) } });
        std::array<QByteArray, 2 + DetailCount> utf8;
        for (int place = 0; place < int(utf8.size()); ++place)
            utf8[place] = lines.at(place).toUtf8();
        return utf8;
    }();
    return labels;
}

void AppendReportLines(QByteArray &out, const RegistrationRowView &entry, QByteArrayView lineEnd)
{
    const auto &labels = ReportLabels();
    qsizetype most = entry.number.size();
    for (const QByteArray &label : labels)
        most += label.size() + lineEnd.size();
    for (const std::optional<QByteArrayView> &detail : entry.details)
        most += detail ? detail->size() : 0;
    ReservedAppend append(out, most);
    const auto line = [&](int place, QByteArrayView text) {
        append.Put(labels[place]);
        append.Put(text);
        append.Put(lineEnd);
    };
    line(0, entry.number);
    for (int place = 0; place < DetailCount; ++place)
        line(1 + place, entry.details[place].value_or(QByteArrayView()));
    line(1 + DetailCount, QByteArrayView());
}

void AppendCsvRow(QByteArray &out, const RegistrationRowView &entry)
{
    qsizetype most = MostCsvFieldBytes(entry.number) + MostCsvFieldBytes(entry.cell) + 4 * MostUtcTimeBytes + 16;
    for (const std::optional<QByteArrayView> &detail : entry.details)
        most += MostCsvFieldBytes(detail);
    ReservedAppend append(out, most);
    WriteCsvField(append, entry.number);
    for (const std::optional<QByteArrayView> &detail : entry.details) {
        append.Put(',');
        WriteCsvField(append, detail.value_or(QByteArrayView()));
    }
    append.Put(',');
    WriteCsvField(append, entry.cell.value_or(QByteArrayView()));
    for (const qint64 seen : { entry.firstSeen, entry.lastSeen }) {
        char time[MostUtcTimeBytes];
        const char *end = WriteUtcTimeText(time, seen);
        append.Put(',');
        WriteCsvField(append, QByteArrayView(time, end - time));
    }
    append.Put("\r\n");
}

} // namespace

void AppendSearchRow(OutputFormat format, const RegistrationRowView &row, QByteArray &bytes, QByteArray *text)
{
    switch (format) {
    case OutputFormat::Text:
        AppendReportLines(bytes, row, "\r\n");
        if (text)
            AppendReportLines(*text, row, "\n");
        break;
    case OutputFormat::Csv:
        AppendCsvRow(bytes, row);
        break;
    case OutputFormat::Jsonl:
        AppendRegistrationJsonLine(bytes, row);
        break;
    case OutputFormat::Xlsx:
        break;
    }
}

bool ShiftsCharacterSets(int codePage)
{
    return (codePage >= 50220 && codePage <= 50229) || codePage == 52936 || codePage == 65000
        || (codePage >= 57002 && codePage <= 57011);
}

SearchRowFormat::SearchRowFormat(OutputFormat format, int codePage, bool textWanted)
    : m_format(format)
    , m_codePage(codePage)
    , m_textWanted(textWanted)
{
}

void SearchRowFormat::Complete(FormattedRows &rows) const
{
    if (m_format == OutputFormat::Text && m_codePage != CodePage::Utf8)
        rows.bytes = ToCodePage(QString::fromUtf8(rows.bytes), m_codePage);
}

void SearchRowFormat::Format(FormattedRows &rows, const RegistrationRowView &row) const
{
    // A workbook takes its rows on the writing thread (OutputWriter copies them).
    AppendSearchRow(m_format, row, rows.bytes, m_textWanted ? &rows.text : nullptr);
}

#include "scans/OutputWriter.h"

#include "base/CodePage.h"
#include "records/RegistrationLines.h"
#include "records/ReservedAppend.h"
#include "store/ResultExport.h"
#include "store/WorkbookExport.h"

#include <utility>

namespace
{

// Entries per piece written.
constexpr int EntriesPerPiece = 256;

const QString RegistrationNumberHeader = QStringLiteral("登记号");
const QString RangeCellHeader = QStringLiteral("著作权人（国籍）");
// The last column of a holder list's csv, so that the holder csv's columns keep their places.
const QString LookupNameHeader = QStringLiteral("查询名称");
static_assert(DetailsPerRegistration == DetailCount, "the report's details are the register's, in the same order");

QStringList CsvHeader(OutputColumns columns)
{
    switch (columns) {
    case OutputColumns::Listed:
        return { RegistrationNumberHeader, RangeCellHeader };
    case OutputColumns::Holder:
        return HolderHeader();
    case OutputColumns::HolderList:
        return HolderHeader() << LookupNameHeader;
    case OutputColumns::Search:
        return HolderHeader() << QStringLiteral("列出项") << QStringLiteral("首次读到") << QStringLiteral("最后读到");
    }
    return {};
}

// A holder's details as the local register keeps them: none past the report's limit.
std::array<std::optional<QString>, DetailCount> DetailsOf(const HolderRegistration &registration)
{
    std::array<std::optional<QString>, DetailCount> details;
    if (registration.details.size() == DetailCount)
        for (int place = 0; place < DetailCount; ++place)
            details[place] = registration.details.at(place);
    return details;
}

QStringList DetailFields(const std::array<std::optional<QString>, DetailCount> &details)
{
    QStringList fields;
    for (const std::optional<QString> &detail : details)
        fields << detail.value_or(QString());
    return fields;
}

// The fields of each entry's csv row and workbook row, in the header's order.
QStringList RowFields(const PageRecord &entry)
{
    return { entry.registrationNumber, entry.listedText.value_or(QString()) };
}

QStringList RowFields(const HolderRegistration &entry)
{
    return QStringList { entry.number } << DetailFields(DetailsOf(entry));
}

QStringList RowFields(const Registration &entry)
{
    return QStringList { entry.number } << DetailFields(entry.details) << entry.cell.value_or(QString())
                                        << QString::fromLatin1(UtcTimeText(entry.firstSeen))
                                        << QString::fromLatin1(UtcTimeText(entry.lastSeen));
}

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

// The holder report's nine lines of the registration, each ended by lineEnd (CR LF as the export
// ends them, or LF for a terminal's text).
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

// Code pages that shift between character sets (ISO 2022, HZ, UTF-7, ISCII): the bytes of a text
// may depend on what came before it, so the text report in them is converted in the pieces it has
// always been converted in, on the writing thread.
bool ShiftsCharacterSets(int codePage)
{
    return (codePage >= 50220 && codePage <= 50229) || codePage == 52936 || codePage == 65000
        || (codePage >= 57002 && codePage <= 57011);
}

// A search's rows in a format's bytes, made on the threads that read them. The text report's lines
// are converted to the code page a batch at a time: whole rows, each beginning with a label and
// ending with a line break, convert together to the bytes of their conversions one by one.
class SearchRowFormat final : public RowFormatter
{
public:
    SearchRowFormat(OutputFormat format, int codePage, bool textWanted)
        : m_format(format)
        , m_codePage(codePage)
        , m_textWanted(textWanted)
    {
    }

    void Complete(FormattedRows &rows) const override
    {
        if (m_format == OutputFormat::Text && m_codePage != CodePage::Utf8)
            rows.bytes = ToCodePage(QString::fromUtf8(rows.bytes), m_codePage);
    }

protected:
    void Format(FormattedRows &rows, const RegistrationRowView &row) const override
    {
        switch (m_format) {
        case OutputFormat::Text:
            AppendReportLines(rows.bytes, row, "\r\n");
            if (m_textWanted)
                AppendReportLines(rows.text, row, "\n");
            break;
        case OutputFormat::Csv:
            AppendCsvRow(rows.bytes, row);
            break;
        case OutputFormat::Jsonl:
            AppendRegistrationJsonLine(rows.bytes, row);
            break;
        case OutputFormat::Xlsx:
            // The workbook takes its rows on the writing thread (copies).
            break;
        }
    }

private:
    const OutputFormat m_format;
    const int m_codePage;
    const bool m_textWanted;
};

QString JsonLine(const QString &number, const std::array<std::optional<QString>, DetailCount> &details,
    const std::optional<QString> &lookupName = std::nullopt)
{
    QByteArray line("{");
    AppendJsonMember(line, RegistrationNumberKey, number);
    for (int place = 0; place < DetailCount; ++place)
        AppendJsonMember(line, DetailKey(Detail(place)), details[place]);
    if (lookupName)
        AppendJsonMember(line, LookupNameKey, lookupName);
    return QString::fromUtf8(line + "}\n");
}

} // namespace

QStringList HolderHeader()
{
    QStringList header { RegistrationNumberHeader };
    for (int place = 0; place < DetailsPerRegistration; ++place)
        header << DetailLabel(place).chopped(1);
    return header;
}

OutputWriter::OutputWriter(OutputFormat format, OutputColumns columns, int codePage,
    std::function<void(const OutputDocument &)> write, PieceText text)
    : m_format(format)
    , m_codePage(codePage)
    , m_textWanted(text == PieceText::Wanted)
    , m_write(std::move(write))
{
    if (m_format == OutputFormat::Csv)
        m_text = CsvRow(CsvHeader(columns));
    if (m_format == OutputFormat::Xlsx)
        m_workbook = std::make_unique<WorkbookRows>(CsvHeader(columns));
    m_rowsCopied = m_format == OutputFormat::Xlsx || (m_format == OutputFormat::Text && ShiftsCharacterSets(codePage));
    if (m_rowsCopied)
        m_rowFormat = std::make_unique<RowCopies>();
    else
        m_rowFormat = std::make_unique<SearchRowFormat>(m_format, m_codePage, m_textWanted);
}

OutputWriter::~OutputWriter() = default;

void OutputWriter::Add(const PageRecord &entry)
{
    switch (m_format) {
    case OutputFormat::Text:
        m_lines << entry.listedText.value_or(QString());
        break;
    case OutputFormat::Csv:
        m_text += DataRow(RowFields(entry));
        break;
    case OutputFormat::Xlsx:
        m_workbook->Add(RowFields(entry));
        break;
    case OutputFormat::Jsonl: {
        QByteArray line("{");
        AppendJsonMember(line, RegistrationNumberKey, entry.registrationNumber);
        AppendJsonMember(line, CellKey, entry.listedText);
        m_text += QString::fromUtf8(line + "}\n");
        break;
    }
    }
    Added();
}

void OutputWriter::Add(const HolderRegistration &entry)
{
    AddHolder(entry, std::nullopt);
}

void OutputWriter::Add(const HolderRegistration &entry, const QString &lookupName)
{
    AddHolder(entry, lookupName);
}

// A holder list's row is the holder's with the name it came from last (in csv, the workbook and
// jsonl; the text report has no place for it).
void OutputWriter::AddHolder(const HolderRegistration &entry, const std::optional<QString> &lookupName)
{
    QStringList fields = RowFields(entry);
    if (lookupName)
        fields << *lookupName;
    switch (m_format) {
    case OutputFormat::Text:
        m_lines << HolderReportLines({ entry });
        break;
    case OutputFormat::Csv:
        m_text += DataRow(fields);
        break;
    case OutputFormat::Xlsx:
        m_workbook->Add(fields);
        break;
    case OutputFormat::Jsonl:
        m_text += JsonLine(entry.number, DetailsOf(entry), lookupName);
        break;
    }
    Added();
}

void OutputWriter::Add(const Registration &entry)
{
    if (m_format == OutputFormat::Xlsx) {
        m_workbook->Add(RowFields(entry));
        return;
    }
    Add(RegistrationBytes(entry).View());
}

void OutputWriter::Add(const RegistrationRowView &entry)
{
    switch (m_format) {
    case OutputFormat::Text:
        AppendReportLines(m_rowBytes, entry, "\r\n");
        if (m_textWanted)
            AppendReportLines(m_rowLines, entry, "\n");
        break;
    case OutputFormat::Csv:
        AppendCsvRow(m_rowBytes, entry);
        break;
    case OutputFormat::Xlsx: {
        Registration registration { QString::fromUtf8(entry.number), std::nullopt, {}, FromSeconds(entry.firstSeen),
            FromSeconds(entry.lastSeen) };
        if (entry.cell)
            registration.cell = QString::fromUtf8(*entry.cell);
        for (int place = 0; place < DetailCount; ++place)
            if (entry.details[place])
                registration.details[place] = QString::fromUtf8(*entry.details[place]);
        m_workbook->Add(RowFields(registration));
        break;
    }
    case OutputFormat::Jsonl:
        AppendRegistrationJsonLine(m_rowBytes, entry);
        break;
    }
    Added();
}

// A batch of rows is a piece of its own, after the pieces of what came before it; the first piece
// begins as Flush begins it.
void OutputWriter::Add(const FormattedRows &rows)
{
    if (m_rowsCopied) {
        RowCopies::Read(rows, [this](const RegistrationRowView &row) { Add(row); });
        return;
    }
    if (m_pending > 0)
        Flush();
    if (rows.rows == 0)
        return;
    QByteArray before;
    if (!m_started && m_format == OutputFormat::Text)
        before = ExportBytes({}, m_codePage);
    else if (!m_started && m_format == OutputFormat::Csv)
        before = Utf8ByteOrderMark + m_text.toUtf8();
    OutputDocument piece;
    piece.bytes = before.isEmpty() ? rows.bytes : before + rows.bytes;
    if (m_textWanted)
        piece.text = m_text + QString::fromUtf8(m_format == OutputFormat::Text ? rows.text : rows.bytes);
    m_write(piece);
    m_text.clear();
    m_started = true;
}

void OutputWriter::Added()
{
    if (!m_workbook && ++m_pending == EntriesPerPiece)
        Flush();
}

void OutputWriter::Finish()
{
    if (m_workbook)
        FinishWorkbook();
    else if (m_pending > 0 || !m_started)
        Flush();
}

// The workbook's rows went to libxlsxwriter as they came; its file exists only once it is closed,
// and is handed on in pieces.
void OutputWriter::FinishWorkbook()
{
    m_workbook->Finish([this](const QByteArray &piece) { m_write(OutputDocument { piece, QString() }); });
    m_workbook.reset();
    m_started = true;
}

// The text format is the window's export, converted piece by piece: the byte-order mark that the
// UTF-8 code page begins with is written once; csv's byte-order mark comes before its header.
// Registrations' rows come as UTF-8, the text report's lines converted to the code page here.
void OutputWriter::Flush()
{
    {
        OutputDocument piece;
        if (m_format == OutputFormat::Text) {
            const bool none = m_lines.isEmpty() && m_rowBytes.isEmpty();
            // An empty text is the window's export of no lines (in UTF-8, its byte-order mark alone).
            if (!m_rowBytes.isEmpty())
                piece.bytes = (m_started ? QByteArray() : ExportBytes({}, m_codePage))
                    + (m_codePage == CodePage::Utf8 ? m_rowBytes
                                                    : ToCodePage(QString::fromUtf8(m_rowBytes), m_codePage));
            else
                piece.bytes = none && m_started ? QByteArray() : ExportBytes(m_lines, m_codePage);
            if (m_started && piece.bytes.startsWith(Utf8ByteOrderMark) && m_codePage == CodePage::Utf8)
                piece.bytes.remove(0, Utf8ByteOrderMark.size());
            if (m_textWanted)
                piece.text = !m_rowLines.isEmpty() ? QString::fromUtf8(m_rowLines)
                    : m_lines.isEmpty()            ? QString()
                                                   : m_lines.join(u'\n') + u'\n';
        } else {
            if (m_textWanted)
                piece.text = m_text + QString::fromUtf8(m_rowBytes);
            const QByteArray before
                = (!m_started && m_format == OutputFormat::Csv ? Utf8ByteOrderMark : QByteArray()) + m_text.toUtf8();
            // A piece of rows alone is handed on as it is, without a copy.
            piece.bytes = before.isEmpty() ? m_rowBytes : before + m_rowBytes;
        }
        if (!piece.bytes.isEmpty() || !m_started)
            m_write(piece);
    }
    m_lines.clear();
    m_text.clear();
    // The rows' room is kept for the next piece (resize, unlike clear, keeps it), so that a piece is
    // neither grown row by row nor given new memory.
    m_rowBytes.resize(0);
    m_rowLines.resize(0);
    if (m_rowBytes.capacity() < EntriesPerPiece * 512 && m_format != OutputFormat::Xlsx)
        m_rowBytes.reserve(EntriesPerPiece * 512);
    m_pending = 0;
    m_started = true;
}

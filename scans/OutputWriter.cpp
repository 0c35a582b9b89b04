#include "scans/OutputWriter.h"

#include "base/CodePage.h"
#include "records/RegistrationLines.h"
#include "scans/SearchRowFormat.h"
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
    if (m_format == OutputFormat::Xlsx) {
        Registration registration { QString::fromUtf8(entry.number), std::nullopt, {}, FromSeconds(entry.firstSeen),
            FromSeconds(entry.lastSeen) };
        if (entry.cell)
            registration.cell = QString::fromUtf8(*entry.cell);
        for (int place = 0; place < DetailCount; ++place)
            if (entry.details[place])
                registration.details[place] = QString::fromUtf8(*entry.details[place]);
        m_workbook->Add(RowFields(registration));
    } else {
        AppendSearchRow(m_format, entry, m_rowBytes, m_textWanted ? &m_rowLines : nullptr);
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

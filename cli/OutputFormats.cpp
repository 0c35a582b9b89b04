#include "cli/OutputFormats.h"

#include "records/RegistrationLines.h"
#include "store/ResultExport.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace
{

const QByteArray Utf8ByteOrderMark("\xEF\xBB\xBF", 3);

// The field names of a holder's registration in csv: the report's labels without their colon.
// In jsonl they are the member names of the local register's lines (RegistrationLines.h), so
// that range and holder name each field as search writes it and register import reads it.
const QString RegistrationNumberHeader = QStringLiteral("登记号");
const QString RangeCellHeader = QStringLiteral("著作权人（国籍）");
static_assert(DetailsPerRegistration == DetailCount, "the report's details are the register's, in the same order");

using Fields = std::vector<std::pair<QString, QString>>;

QString CsvField(const QString &text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

} // namespace

// The header row is ours; the fields of a data row come from the register.
QString CsvRow(const QStringList &fields)
{
    QStringList quoted;
    for (const QString &field : fields)
        quoted << CsvField(field);
    return quoted.join(u',') + QStringLiteral("\r\n");
}

// Spreadsheet programs run a cell that begins with one of these as a formula. The register's cells
// come over plain HTTP, so anyone on the way can write them: such a field gets a leading "'",
// which those programs take for the mark of a text.
QString DataRow(QStringList fields)
{
    static const QString FormulaStarts = QStringLiteral("=+-@\t\r");
    for (QString &field : fields)
        if (!field.isEmpty() && FormulaStarts.contains(field.front()))
            field.prepend(u'\'');
    return CsvRow(fields);
}

namespace
{

QString JsonString(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray { text }).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.sliced(1, array.size() - 2));
}

// The fields in the order given, which QJsonObject would sort.
QString JsonLine(const Fields &fields)
{
    QStringList members;
    for (const auto &[key, value] : fields)
        members << JsonString(key) + u':' + JsonString(value);
    return u'{' + members.join(u',') + QStringLiteral("}\n");
}

OutputDocument TextDocument(const QStringList &lines, int codePage)
{
    QString text;
    for (const QString &line : lines)
        text += line + u'\n';
    return { ExportBytes(lines, codePage), text };
}

OutputDocument Utf8Document(const QString &text, bool byteOrderMark)
{
    return { (byteOrderMark ? Utf8ByteOrderMark : QByteArray()) + text.toUtf8(), text };
}

std::vector<const PageRecord *> Entries(const std::vector<PageRecord> &pages, bool allListed)
{
    std::vector<const PageRecord *> entries;
    for (const PageRecord &page : pages)
        if (page.listedText && (allListed || IsKeptEntry(*page.listedText)))
            entries.push_back(&page);
    return entries;
}

Fields RegistrationFields(const HolderRegistration &registration)
{
    Fields fields { { QLatin1String(RegistrationNumberKey), registration.number } };
    for (int place = 0; place < registration.details.size(); ++place)
        fields.emplace_back(QLatin1String(DetailKey(Detail(place))), registration.details.at(place));
    return fields;
}

} // namespace

QStringList HolderHeader()
{
    QStringList header { RegistrationNumberHeader };
    for (int place = 0; place < DetailsPerRegistration; ++place)
        header << DetailLabel(place).chopped(1);
    return header;
}

OutputDocument RangeOutput(const std::vector<PageRecord> &pages, bool allListed, OutputFormat format, int codePage)
{
    const std::vector<const PageRecord *> entries = Entries(pages, allListed);
    QStringList lines;
    QString text = format == OutputFormat::Csv ? CsvRow({ RegistrationNumberHeader, RangeCellHeader }) : QString();
    for (const PageRecord *entry : entries) {
        lines << *entry->listedText;
        if (format == OutputFormat::Csv)
            text += DataRow({ entry->registrationNumber, *entry->listedText });
        else if (format == OutputFormat::Jsonl)
            text += JsonLine({ { QLatin1String(RegistrationNumberKey), entry->registrationNumber },
                { QLatin1String(CellKey), *entry->listedText } });
    }
    if (format == OutputFormat::Text)
        return TextDocument(lines, codePage);
    return Utf8Document(text, format == OutputFormat::Csv);
}

OutputDocument HolderOutput(const std::vector<HolderRegistration> &registrations, OutputFormat format, int codePage)
{
    if (format == OutputFormat::Text)
        return TextDocument(HolderReportLines(registrations), codePage);
    QString text = format == OutputFormat::Csv ? CsvRow(HolderHeader()) : QString();
    for (const HolderRegistration &registration : registrations) {
        if (format == OutputFormat::Jsonl) {
            text += JsonLine(RegistrationFields(registration));
            continue;
        }
        QStringList row { registration.number };
        row << registration.details;
        // Registrations past the report's limit have no details: their cells stay empty.
        while (row.size() < 1 + DetailsPerRegistration)
            row << QString();
        text += DataRow(row);
    }
    return Utf8Document(text, format == OutputFormat::Csv);
}

#include "scans/OutputFormats.h"

#include "scans/OutputWriter.h"
#include "queries/RangeRules.h"

#include <functional>

namespace
{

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

OutputDocument Joined(
    const std::function<void(OutputWriter &)> &entries, OutputFormat format, OutputColumns columns, int codePage)
{
    OutputDocument whole;
    OutputWriter writer(format, columns, codePage, [&whole](const OutputDocument &piece) {
        whole.bytes += piece.bytes;
        whole.text += piece.text;
    });
    entries(writer);
    writer.Finish();
    return whole;
}

} // namespace

OutputDocument RangeOutput(const std::vector<PageRecord> &pages, bool allListed, OutputFormat format, int codePage)
{
    return Joined(
        [&](OutputWriter &writer) {
            for (const PageRecord &page : pages)
                if (page.listedText && (allListed || IsKeptEntry(*page.listedText)))
                    writer.Add(page);
        },
        format, OutputColumns::Listed, codePage);
}

OutputDocument HolderOutput(const std::vector<HolderRegistration> &registrations, OutputFormat format, int codePage)
{
    return Joined(
        [&](OutputWriter &writer) {
            for (const HolderRegistration &registration : registrations)
                writer.Add(registration);
        },
        format, OutputColumns::Holder, codePage);
}

#include "cli/SearchCommand.h"

#include "base/CodePage.h"
#include "base/files/FileReplacement.h"
#include "cli/CliEnvironment.h"
#include "cli/CliOptions.h"
#include "cli/OutputTarget.h"
#include "queries/HolderReport.h"
#include "records/LocalRegister.h"
#include "records/RegistrationLines.h"
#include "scans/ScanFiles.h"
#include "store/ResultExport.h"

#include <utility>

namespace
{

// Registrations per piece written.
constexpr int RegistrationsPerPiece = 256;

const QByteArray Utf8ByteOrderMark("\xEF\xBB\xBF", 3);

// The csv columns after the holder csv's: the entry a number lookup listed, and when pages showed
// the registration first and last (ISO 8601, UTC).
QStringList SearchHeader()
{
    return HolderHeader() << QStringLiteral("列出项") << QStringLiteral("首次读到") << QStringLiteral("最后读到");
}

HolderRegistration ReportedRegistration(const Registration &registration)
{
    HolderRegistration reported { registration.number, {} };
    for (const std::optional<QString> &detail : registration.details)
        reported.details << detail.value_or(QString());
    return reported;
}

QStringList CsvFields(const Registration &registration)
{
    QStringList fields { registration.number };
    for (const std::optional<QString> &detail : registration.details)
        fields << detail.value_or(QString());
    fields << registration.cell.value_or(QString()) << QString::fromLatin1(UtcTimeText(registration.firstSeen))
           << QString::fromLatin1(UtcTimeText(registration.lastSeen));
    return fields;
}

} // namespace

SearchOutput::SearchOutput(OutputFormat format, int codePage, std::function<void(const OutputDocument &)> write)
    : m_format(format)
    , m_codePage(codePage)
    , m_write(std::move(write))
{
    if (m_format == OutputFormat::Csv)
        m_text = CsvRow(SearchHeader());
}

void SearchOutput::Add(const Registration &registration)
{
    switch (m_format) {
    case OutputFormat::Text:
        m_lines << HolderReportLines({ ReportedRegistration(registration) });
        break;
    case OutputFormat::Csv:
        m_text += DataRow(CsvFields(registration));
        break;
    case OutputFormat::Jsonl:
        m_text += QString::fromUtf8(RegistrationJsonLine(registration));
        break;
    }
    if (++m_pending == RegistrationsPerPiece)
        Flush();
}

void SearchOutput::Finish()
{
    if (m_pending > 0 || !m_started)
        Flush();
}

// The export's bytes of the whole text are the pieces' bytes one after another: the byte-order
// mark that the UTF-8 code page begins with is written once.
void SearchOutput::Flush()
{
    OutputDocument piece;
    if (m_format == OutputFormat::Text) {
        piece.bytes = m_lines.isEmpty() ? QByteArray() : ExportBytes(m_lines, m_codePage);
        if (m_started && piece.bytes.startsWith(Utf8ByteOrderMark) && m_codePage == CodePage::Utf8)
            piece.bytes.remove(0, Utf8ByteOrderMark.size());
        piece.text = m_lines.isEmpty() ? QString() : m_lines.join(u'\n') + u'\n';
    } else {
        piece.bytes
            = (!m_started && m_format == OutputFormat::Csv ? Utf8ByteOrderMark : QByteArray()) + m_text.toUtf8();
        piece.text = m_text;
    }
    if (!piece.bytes.isEmpty() || !m_started)
        m_write(piece);
    m_lines.clear();
    m_text.clear();
    m_pending = 0;
    m_started = true;
}

namespace
{

// Every registration that meets the criteria, written in pieces as they are read.
void WriteSearch(const CliRequest &request, const CliEnvironment &environment, LocalRegister &local,
    const std::function<void(const OutputDocument &)> &write)
{
    SearchOutput output(request.format, environment.codePage, write);
    local.Search(request.local.criteria, [&output](const Registration &registration) { output.Add(registration); });
    output.Finish();
}

// The file's new contents are written as the registrations are read, and take its place once the
// search is complete, so a failure leaves it as it was. A second request to stop waits for the
// search (seconds, even of a large register), as for every replacement, so that the new file is
// not left beside the old one.
void ReplaceWithSearch(const CliRequest &request, const CliEnvironment &environment, LocalRegister &local)
{
    HoldingStops(environment, [&] {
        ReplaceFileInPieces(*request.outputPath, [&](const WritePiece &writePiece) {
            WriteSearch(
                request, environment, local, [&writePiece](const OutputDocument &piece) { writePiece(piece.bytes); });
        });
    });
}

} // namespace

int RunSearch(const CliRequest &request, const CliEnvironment &environment)
{
    if (request.outputPath)
        CheckOutputTarget(*request.outputPath);
    if (request.outputPath)
        RefuseLocalRegisterOutput(*request.outputPath, LocalRegisterPathOf(request, environment));
    LocalRegister local(LocalRegisterPathOf(request, environment), LocalRegisterAccess::Search);
    if (request.outputPath)
        ReplaceWithSearch(request, environment, local);
    else
        WriteSearch(request, environment, local, environment.writeOutput);
    return ExitStatus::Done;
}

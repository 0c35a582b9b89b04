#include "localregister/ResultFileExport.h"

#include "base/files/FileReplacement.h"
#include "scans/OutputWriter.h"
#include "records/LocalRegister.h"

namespace
{

// Registrations written between two reports of progress.
constexpr int RowsPerProgress = 1000;

OutputFormat WriterFormat(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Workbook:
        return OutputFormat::Xlsx;
    case ExportFormat::Csv:
        return OutputFormat::Csv;
    case ExportFormat::Text:
        return OutputFormat::Text;
    }
    return OutputFormat::Text;
}

} // namespace

QString ExportSuffix(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Workbook:
        return QStringLiteral("xlsx");
    case ExportFormat::Csv:
        return QStringLiteral("csv");
    case ExportFormat::Text:
        return QStringLiteral("txt");
    }
    return {};
}

qint64 ExportResults(LocalRegister &local, const SearchCriteria &criteria, const QString &path, ExportFormat format,
    int codePage, const ExportProgress &progress)
{
    const qint64 total = local.Count(criteria);
    qint64 written = 0;
    ReplaceFileInPieces(path, [&](const WritePiece &writePiece) {
        OutputWriter output(WriterFormat(format), OutputColumns::Search, codePage,
            [&writePiece](const OutputDocument &piece) { writePiece(piece.bytes); });
        local.Search(criteria, [&](const Registration &registration) {
            output.Add(registration);
            if (++written % RowsPerProgress == 0)
                progress(written, total);
        });
        output.Finish();
    });
    progress(written, written);
    return written;
}

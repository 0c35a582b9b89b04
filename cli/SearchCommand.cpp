#include "cli/SearchCommand.h"

#include "base/files/FileReplacement.h"
#include "cli/CliEnvironment.h"
#include "cli/CliOptions.h"
#include "cli/OutputTarget.h"
#include "records/LocalRegister.h"
#include "scans/OutputWriter.h"
#include "scans/ScanFiles.h"

namespace
{

// Every registration that meets the criteria, written in pieces as they are read, from the bytes
// of their rows made ready on the threads that read them; the pieces' text only for a terminal.
void WriteSearch(const CliRequest &request, const CliEnvironment &environment, LocalRegister &local,
    const std::function<void(const OutputDocument &)> &write, OutputWriter::PieceText text)
{
    OutputWriter output(request.format, OutputColumns::Search, environment.codePage, write, text);
    local.SearchFormatted(
        request.local.criteria, output.RowFormat(), [&output](const FormattedRows &rows) { output.Add(rows); });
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
                request, environment, local, [&writePiece](const OutputDocument &piece) { writePiece(piece.bytes); },
                OutputWriter::PieceText::NotWanted);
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
        WriteSearch(request, environment, local, environment.writeOutput,
            environment.outputIsTerminal ? OutputWriter::PieceText::Wanted : OutputWriter::PieceText::NotWanted);
    return ExitStatus::Done;
}

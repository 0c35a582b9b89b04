// The local register's side of bench/local-register: an import as `tallimar-cli register import`
// makes it, or one search as tallimar-cli's `search --format jsonl` answers it, timed inside the
// program.
//
//   LocalRegisterSearch REGISTER --import LINES.jsonl
//   LocalRegisterSearch REGISTER [--text T] [--holder T] [--software T] [--number P] [--rounds N]
//
// A search writes its JSON lines (made on the threads that read the rows, as tallimar-cli's output
// writer makes them) to standard output and, on standard error, how many there were and the
// milliseconds from the search's start to its last line. With --rounds N it writes no lines and
// runs the search N times in one process: how many it found, the median and the fastest round in
// milliseconds, the median of the processor time the rounds took, and the bytes of a round.
#include "base/CodePage.h"
#include "records/LocalRegister.h"
#include "records/RegistrationImport.h"
#include "records/RegistrationLines.h"
#include "scans/OutputWriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace
{

struct Arguments {
    QString path;
    QString import;
    SearchCriteria criteria;
    int rounds = 0;
};

Arguments ParseArguments(const QStringList &arguments)
{
    Arguments parsed;
    parsed.path = arguments.value(1);
    for (qsizetype place = 2; place + 1 < arguments.size(); place += 2) {
        const QString &option = arguments[place];
        const QString &value = arguments[place + 1];
        if (option == QLatin1String("--import"))
            parsed.import = value;
        else if (option == QLatin1String("--text"))
            parsed.criteria.text = value;
        else if (option == QLatin1String("--holder"))
            parsed.criteria.holder = value;
        else if (option == QLatin1String("--software"))
            parsed.criteria.software = value;
        else if (option == QLatin1String("--number"))
            parsed.criteria.numberPrefix = value;
        else if (option == QLatin1String("--rounds"))
            parsed.rounds = value.toInt();
    }
    return parsed;
}

int Import(const Arguments &arguments)
{
    QElapsedTimer timer;
    timer.start();
    const qint64 imported = ImportRegistrations(arguments.path, arguments.import);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    std::printf(
        "imported %lld registrations in %.1f s: %.0f registrations/s\n", imported, seconds, double(imported) / seconds);
    return 0;
}

int Rounds(LocalRegister &localRegister, const Arguments &arguments)
{
    std::vector<double> times;
    std::vector<double> processorTimes;
    qint64 found = 0;
    qint64 bytes = 0;
    for (int round = 0; round < arguments.rounds; ++round) {
        bytes = 0;
        QElapsedTimer timer;
        timer.start();
        const std::clock_t processorStart = std::clock();
        OutputWriter output(
            OutputFormat::Jsonl, OutputColumns::Search, CodePage::Utf8,
            [&](const OutputDocument &piece) { bytes += piece.bytes.size(); }, OutputWriter::PieceText::NotWanted);
        found = localRegister.SearchFormatted(
            arguments.criteria, output.RowFormat(), [&](const FormattedRows &rows) { output.Add(rows); });
        output.Finish();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        processorTimes.push_back(double(std::clock() - processorStart) * 1000.0 / CLOCKS_PER_SEC);
    }
    std::sort(times.begin(), times.end());
    std::sort(processorTimes.begin(), processorTimes.end());
    std::printf("%lld %.2f %.2f %.2f %lld\n", found, times[times.size() / 2], times.front(),
        processorTimes[processorTimes.size() / 2], bytes);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    try {
        const Arguments arguments = ParseArguments(QCoreApplication::arguments());
        if (!arguments.import.isEmpty())
            return Import(arguments);
        LocalRegister localRegister(arguments.path, LocalRegisterAccess::Search);
        if (arguments.rounds > 0)
            return Rounds(localRegister, arguments);
        QFile out;
        out.open(stdout, QIODevice::WriteOnly);
        QElapsedTimer timer;
        timer.start();
        OutputWriter output(
            OutputFormat::Jsonl, OutputColumns::Search, CodePage::Utf8,
            [&](const OutputDocument &piece) { out.write(piece.bytes); }, OutputWriter::PieceText::NotWanted);
        const qint64 found = localRegister.SearchFormatted(
            arguments.criteria, output.RowFormat(), [&](const FormattedRows &rows) { output.Add(rows); });
        output.Finish();
        out.flush();
        std::fprintf(stderr, "%lld %.2f\n", found, double(timer.nsecsElapsed()) / 1e6);
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "LocalRegisterSearch: %s\n", error.what());
        return 1;
    }
}

#pragma once

#include "cli/ScanProgress.h"
#include "register/PageFetcher.h"
#include "register/proxy/ProxyServer.h"
#include "scans/OutputFormats.h"
#include "scans/PatientFetch.h"
#include "scans/StopRequest.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

struct CliRequest;

// Exit statuses of tallimar-cli.
namespace ExitStatus
{
inline constexpr int Done = 0;
inline constexpr int Failure = 1;
inline constexpr int Usage = 2;
inline constexpr int Interrupted = 130;
// Standard output was a pipe whose reader had gone: what shells report for a program that the
// closed pipe ended (128 + SIGPIPE).
inline constexpr int ClosedPipe = 141;
} // namespace ExitStatus

// What tallimar-cli works with besides its arguments; the program's own (SystemEnvironment) or a
// test's.
struct CliEnvironment {
    // Standard output: the document's bytes, or its text on a terminal. Throws OutputWriteError or
    // ClosedOutputError (Console.h).
    std::function<void(const OutputDocument &)> writeOutput;
    // Whether writeOutput shows the documents' text (a terminal) rather than writing their bytes.
    bool outputIsTerminal = false;
    // Standard output for a person (the help, the version, in the user's language): written as
    // standard error's texts are, also where it is redirected. Without it, as UTF-8 bytes.
    std::function<void(const QString &)> writeOutputText;
    std::function<void(const QString &)> writeError;
    bool errorIsTerminal = false;
    // The user's request to stop (Ctrl+C and the like); never null.
    const StopRequest *stop = nullptr;
    // The pause after a page and the wait before a retry; cut short when the user asks to stop.
    InterruptibleWait wait;
    // Runs a file's replacement so that a request to stop at once waits until it is done, and no
    // temporary file is left beside the file. Without it the replacement runs as it is.
    std::function<void(const std::function<void()> &)> withStopsHeld;
    ScanProgress::Clock clock;
    // The register client of a run, its requests through the proxy that the choice names.
    std::function<std::unique_ptr<PageFetcher>(const ProxyChoice &proxy)> makePageFetcher;
    // The proxy the system names for each request (SystemProxyChoice); none for a direct
    // connection.
    ProxyChoice systemProxy;
    std::vector<std::chrono::milliseconds> retryWaits;
    QString defaultServiceBase;
    // The system ANSI code page, of holder names and of the text format.
    int codePage = 0;
    // The local register unless --register names another (DefaultLocalRegisterPath).
    QString registerPath;
};

// tallimar-cli's name before each of its messages.
inline const QString ProgramPrefix = QStringLiteral("tallimar-cli: ");

// Two sentences one after the other, as the language writes them (Chinese without a blank).
QString Sentences(const QString &first, const QString &second);

// What the commands share of a run (CliEnvironment.cpp): the pause and retry waits (--test-wait-ms
// shortening them), and work that replaces a file, which a second request to stop does not cut
// short.
InterruptibleWait WaitOf(const CliRequest &request, const CliEnvironment &environment);
// The proxy of the run's requests: --proxy, none with --no-proxy, else the system's.
ProxyChoice ProxyOf(const CliRequest &request, const CliEnvironment &environment);
void HoldingStops(const CliEnvironment &environment, const std::function<void()> &replacement);
void ReplaceHoldingStops(const CliEnvironment &environment, const QString &path, const QByteArray &bytes);

// Where a run that did not complete wrote what it kept: standard output, or FILE.partial beside an
// output that it leaves as it was.
QString PartWrittenTo(const CliRequest &request);

// A text for a person on standard output (the help, the version).
void WriteOutputText(const CliEnvironment &environment, const QString &text);

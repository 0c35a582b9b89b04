#include "cli/SystemEnvironment.h"

#include "base/CodePage.h"
#include "cli/Console.h"
#include "records/LocalRegisterLocation.h"
#include "register/HttpClient.h"
#include "register/RegisterAddress.h"

#include <algorithm>
#include <thread>

namespace
{

// How soon a wait notices a request to stop.
constexpr std::chrono::milliseconds WaitSlice(50);

bool WaitUnlessStopped(std::chrono::milliseconds duration, const std::atomic<bool> &stopRequested)
{
    const auto until = WaitEnd(std::chrono::steady_clock::now(), duration);
    while (!stopRequested) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= until)
            return true;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(WaitSlice, until - now));
    }
    return false;
}

} // namespace

std::chrono::steady_clock::time_point WaitEnd(
    std::chrono::steady_clock::time_point now, std::chrono::milliseconds duration)
{
    using Clock = std::chrono::steady_clock;
    const auto room = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::time_point::max() - now);
    return duration < room ? now + duration : Clock::time_point::max();
}

CliEnvironment SystemEnvironment(const std::atomic<bool> &stopRequested, std::mutex &replacing)
{
    CliEnvironment environment;
    environment.writeOutput = [](const OutputDocument &document) {
        if (IsTerminal(StandardStream::Output))
            WriteText(StandardStream::Output, document.text);
        else
            WriteBytes(StandardStream::Output, document.bytes);
    };
    environment.writeOutputText = [](const QString &text) { WriteText(StandardStream::Output, text); };
    environment.writeError = [](const QString &text) { WriteText(StandardStream::Error, text); };
    environment.errorIsTerminal = IsTerminal(StandardStream::Error);
    environment.stopRequested = [&stopRequested] { return stopRequested.load(); };
    environment.wait
        = [&stopRequested](std::chrono::milliseconds duration) { return WaitUnlessStopped(duration, stopRequested); };
    environment.withStopsHeld = [&replacing](const std::function<void()> &replacement) {
        const std::lock_guard held(replacing);
        replacement();
    };
    environment.clock = [] { return std::chrono::steady_clock::now(); };
    environment.makePageFetcher = [] { return std::make_unique<HttpClient>(); };
    environment.retryWaits = DefaultRetryWaits();
    environment.defaultServiceBase = ServiceBase();
    environment.codePage = AnsiCodePage();
    environment.registerPath = DefaultLocalRegisterPath();
    return environment;
}

#include "cli/SystemEnvironment.h"

#include "base/CodePage.h"
#include "cli/Console.h"
#include "records/LocalRegisterLocation.h"
#include "register/HttpClient.h"
#include "register/RegisterAddress.h"
#include "register/proxy/SystemProxy.h"

CliEnvironment SystemEnvironment(const StopRequest &stop, std::mutex &replacing)
{
    CliEnvironment environment;
    environment.writeOutput = [](const OutputDocument &document) {
        if (IsTerminal(StandardStream::Output))
            WriteText(StandardStream::Output, document.text);
        else
            WriteBytes(StandardStream::Output, document.bytes);
    };
    environment.outputIsTerminal = IsTerminal(StandardStream::Output);
    environment.writeOutputText = [](const QString &text) { WriteText(StandardStream::Output, text); };
    environment.writeError = [](const QString &text) { WriteText(StandardStream::Error, text); };
    environment.errorIsTerminal = IsTerminal(StandardStream::Error);
    environment.stop = &stop;
    environment.wait = [&stop](std::chrono::milliseconds duration) { return stop.Wait(duration); };
    environment.withStopsHeld = [&replacing](const std::function<void()> &replacement) {
        const std::lock_guard held(replacing);
        replacement();
    };
    environment.clock = [] { return std::chrono::steady_clock::now(); };
    environment.makePageFetcher = [](const ProxyChoice &proxy) {
        HttpClientSettings settings = HttpClientSettings::Defaults();
        settings.proxy = proxy;
        return std::make_unique<HttpClient>(settings);
    };
    environment.systemProxy = SystemProxyChoice();
    environment.retryWaits = DefaultRetryWaits();
    environment.defaultServiceBase = ServiceBase();
    environment.codePage = AnsiCodePage();
    environment.registerPath = DefaultLocalRegisterPath();
    return environment;
}

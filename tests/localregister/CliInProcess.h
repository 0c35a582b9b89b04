#pragma once
// tallimar-cli's library run in-process, for the window tests that compare the window with the
// command line over the same local register: the simulator's service base, waits counted rather
// than waited, standard output kept.
#include "base/CodePage.h"
#include "cli/CliEnvironment.h"
#include "cli/CliRun.h"
#include "register/HttpClient.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

struct CliOutcome {
    int status = -1;
    QByteArray output;
    QString errors;
};

inline CliOutcome RunCliOver(const QString &registerPath, const QString &serviceBase, const QStringList &arguments)
{
    using namespace std::chrono_literals;
    CliOutcome outcome;
    static const StopRequest neverStopped;
    CliEnvironment environment;
    environment.writeOutput = [&](const OutputDocument &document) { outcome.output += document.bytes; };
    environment.writeOutputText = [](const QString &) {};
    environment.writeError = [&](const QString &text) { outcome.errors += text; };
    environment.stop = &neverStopped;
    // Replaced so that no test waits a second per page.
    environment.wait = [](std::chrono::milliseconds) { return true; };
    environment.clock = [] { return std::chrono::steady_clock::time_point(); };
    environment.makePageFetcher = [](const ProxyChoice &proxy) {
        HttpClientSettings settings = HttpClientSettings::Defaults();
        settings.proxy = proxy;
        return std::make_unique<HttpClient>(settings);
    };
    environment.retryWaits = { 5s, 30s, 2min };
    environment.defaultServiceBase = serviceBase;
    environment.codePage = CodePage::Gbk;
    environment.registerPath = registerPath;
    outcome.status = RunCli(QStringList { QStringLiteral("tallimar-cli") } + arguments, environment);
    return outcome;
}

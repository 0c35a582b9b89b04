#pragma once

// tallimar-cli's library run in-process against the register simulator, the fixture that the tests
// of its commands share: standard output and error kept, waits counted rather than waited, every
// fetch seen, and the local register in a temporary folder of its own.
#include "base/CodePage.h"
#include "cli/CliRun.h"
#include "register/HttpClient.h"
#include "support/RegisterSimulator.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The simulator's pages through the register client, with a hook before every fetch (numbered from
// 1) that may ask to stop or throw a failure in place of the fetch.
class ObservedPages : public PageFetcher
{
public:
    ObservedPages(QStringList &addresses, std::function<void(int)> &beforeFetch, const ProxyChoice &proxy)
        : m_addresses(addresses)
        , m_beforeFetch(beforeFetch)
        , m_client(SettingsThrough(proxy))
    {
    }

    QString FetchListPage(const QString &address) override { return FetchPage(address).text; }

    FetchedPage FetchPage(const QString &address) override
    {
        m_addresses << address;
        if (m_beforeFetch)
            m_beforeFetch(int(m_addresses.size()));
        return m_client.FetchPage(address);
    }

private:
    static HttpClientSettings SettingsThrough(const ProxyChoice &proxy)
    {
        HttpClientSettings settings = HttpClientSettings::Defaults();
        settings.proxy = proxy;
        return settings;
    }

    QStringList &m_addresses;
    std::function<void(int)> &m_beforeFetch;
    HttpClient m_client;
};

class CliRunner : public ::testing::Test
{
public:
    // Runs tallimar-cli with the arguments after the program's name; the service base is the
    // simulator's unless the arguments name one, the local register registerPath unless they name one.
    int Run(const QStringList &arguments)
    {
        using namespace std::chrono_literals;
        output.clear();
        outputText.clear();
        errors.clear();
        waits.clear();
        addresses.clear();
        madeWhileHeld.clear();
        stopRequest = std::make_unique<StopRequest>();
        CliEnvironment environment;
        environment.writeOutput = [this](const OutputDocument &document) { output += document.bytes; };
        environment.writeOutputText = [this](const QString &text) { outputText += text; };
        environment.writeError = [this](const QString &text) { errors += text; };
        environment.stop = stopRequest.get();
        environment.wait = [this](std::chrono::milliseconds wait) {
            waits.push_back(wait);
            return !stopRequest->Requested();
        };
        environment.withStopsHeld = [this](const std::function<void()> &replacement) {
            const QStringList before = Entries();
            replacement();
            for (const QString &name : Entries())
                if (!before.contains(name))
                    madeWhileHeld << name;
        };
        environment.clock = [] { return std::chrono::steady_clock::time_point(); };
        environment.makePageFetcher = [this](const ProxyChoice &proxy) {
            return std::make_unique<ObservedPages>(addresses, beforeFetch, proxy);
        };
        environment.systemProxy = systemProxy;
        environment.retryWaits = { 5s, 30s, 2min };
        environment.defaultServiceBase = simulator.ServiceBase();
        environment.codePage = CodePage::Gbk;
        environment.registerPath = registerPath;
        return RunCli(QStringList { QStringLiteral("tallimar-cli") } + arguments, environment);
    }

    QString Path(const QString &name) const { return dir.filePath(name); }

    QStringList Entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

    RegisterSimulator simulator;
    QTemporaryDir dir;
    QTemporaryDir registerDir;
    QString registerPath = registerDir.filePath(QStringLiteral("register.sqlite3"));
    // Standard output: a document's bytes, and apart from them the texts for a person (the help, the
    // version, what the local register's commands tell), which the program writes as its messages.
    QByteArray output;
    QString outputText;
    QString errors;
    std::vector<std::chrono::milliseconds> waits;
    QStringList addresses;
    std::function<void(int)> beforeFetch;
    // The proxy the system names in this run; none unless a test sets one.
    ProxyChoice systemProxy;
    // This run's request to stop, as Ctrl+C would set it.
    std::unique_ptr<StopRequest> stopRequest = std::make_unique<StopRequest>();
    void Stop() { stopRequest->Request(); }
    // The files that appeared while a run held off a request to stop at once.
    QStringList madeWhileHeld;
};

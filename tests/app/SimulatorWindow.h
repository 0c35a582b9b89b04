#pragma once

// What the end-to-end tests of the window share: the window set up against the register
// simulator, and the file bytes they compare with.
#include "GbkReference.h"
#include "app/TForm1.h"
#include "register/proxy/ProxyVariables.h"
#include "support/RegisterSimulator.h"
#include "support/TestFiles.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

// The proxy that http_proxy names to the window, as the system would give it, without touching the
// test's own environment.
inline ProxyChoice HttpProxyVariable(const QString &proxyUrl)
{
    return VariablesProxyChoice(
        [proxyUrl](const char *name) { return QByteArray(name) == "http_proxy" ? proxyUrl : QString(); });
}

// The window against a register simulator of its own, with cfg.ini in a temporary folder, code
// page 936, no pause between pages unless one is given and no proxy unless one is chosen; shown
// once made.
struct SimulatorWindow {
    explicit SimulatorWindow(
        const QStringList &simulatorOptions = {}, std::function<void()> pauseAfterPage = [] {}, ProxyChoice proxy = {})
        : simulator(simulatorOptions)
        , form(Options(simulator, dir, std::move(pauseAfterPage), std::move(proxy)))
    {
        form.show();
    }

    // Whether the window is on the screen; tests verify it before their first click.
    bool Exposed() { return QTest::qWaitForWindowExposed(&form); }

    QString ConfigPath() const { return dir.filePath(QStringLiteral("cfg.ini")); }

    // Answers the next save question Yes and chooses the file of that name in the folder; returns
    // its path.
    QString SaveNextTo(const QString &fileName)
    {
        const QString path = dir.filePath(fileName);
        form.saveQuestion().setNextAnswer(true);
        form.SaveDialog1.setNextFileName(path);
        return path;
    }

    RegisterSimulator simulator;
    QTemporaryDir dir;
    TForm1 form;

private:
    static TForm1Options Options(const RegisterSimulator &simulator, const QTemporaryDir &dir,
        std::function<void()> pauseAfterPage, ProxyChoice proxy)
    {
        TForm1Options options;
        options.serviceBase = simulator.ServiceBase();
        options.configPath = dir.filePath(QStringLiteral("cfg.ini"));
        options.codePage = 936;
        options.pauseAfterPage = std::move(pauseAfterPage);
        options.openFile = [](const QUrl &) {};
        options.proxy = std::move(proxy);
        return options;
    }
};

#include "cli/CliEnvironment.h"

#include "base/files/FileReplacement.h"
#include "cli/CliOptions.h"
#include "scans/ScanFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace
{

// The texts of a run in the user's language (tallimar-cli_*.ts).
struct Text {
    Q_DECLARE_TR_FUNCTIONS(CliRun)
};

} // namespace

QString Sentences(const QString &first, const QString &second)
{
    return Text::tr("%1 %2", "one sentence after another").arg(first, second);
}

InterruptibleWait WaitOf(const CliRequest &request, const CliEnvironment &environment)
{
    if (!request.testWait)
        return environment.wait;
    return
        [wait = environment.wait, testWait = *request.testWait](std::chrono::milliseconds) { return wait(testWait); };
}

ProxyChoice ProxyOf(const CliRequest &request, const CliEnvironment &environment)
{
    if (request.noProxy)
        return {};
    if (request.proxy)
        return [proxy = *request.proxy](const ServiceUrl &) { return std::optional<ProxyServer>(proxy); };
    return environment.systemProxy;
}

void HoldingStops(const CliEnvironment &environment, const std::function<void()> &replacement)
{
    if (environment.withStopsHeld)
        environment.withStopsHeld(replacement);
    else
        replacement();
}

void ReplaceHoldingStops(const CliEnvironment &environment, const QString &path, const QByteArray &bytes)
{
    HoldingStops(environment, [&] { ReplaceFileBytes(path, bytes); });
}

QString PartWrittenTo(const CliRequest &request)
{
    return request.outputPath ? QDir::toNativeSeparators(QFileInfo(PartialPath(*request.outputPath)).absoluteFilePath())
                              : Text::tr("standard output");
}

void WriteOutputText(const CliEnvironment &environment, const QString &text)
{
    if (environment.writeOutputText)
        environment.writeOutputText(text);
    else
        environment.writeOutput({ text.toUtf8(), text });
}

#include "cli/OnNewCommand.h"

#include "cli/UsageError.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

namespace
{

// The texts of the notifier in the user's language (tallimar-cli_*.ts).
struct Text {
    Q_DECLARE_TR_FUNCTIONS(OnNewCommand)
};

QString Ended(const QProcess &process, const QString &program)
{
    if (process.exitStatus() == QProcess::CrashExit)
        return Text::tr("--on-new: %1 ended abnormally; the run's files are as they were written.").arg(program);
    return Text::tr("--on-new: %1 exited with status %2.").arg(program, QString::number(process.exitCode()));
}

} // namespace

OnNewCommand ParseOnNewCommand(const QString &text)
{
    QStringList words = QProcess::splitCommand(text);
    if (words.isEmpty() || words.first().isEmpty())
        throw UsageError(Text::tr("--on-new needs a program to run.") + u'\n'
            + QCoreApplication::translate("CliOptions", "Try 'tallimar-cli --help'."));
    const QString program = words.takeFirst();
    return { program, words };
}

QString RunOnNewCommand(
    const OnNewCommand &command, const QByteArray &jsonLines, qint64 count, std::chrono::milliseconds timeLimit)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TALLIMAR_NEW_COUNT"), QString::number(count));
    process.setProcessEnvironment(environment);
    // Its output is its own: it goes where tallimar-cli's goes, and never into tallimar-cli's files.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(command.program, command.arguments);
    if (!process.waitForStarted(int(timeLimit.count())))
        return Text::tr("--on-new: %1 could not be started: %2").arg(command.program, process.errorString());
    process.write(jsonLines);
    process.closeWriteChannel();
    if (!process.waitForFinished(int(timeLimit.count()))) {
        process.kill();
        process.waitForFinished(int(timeLimit.count()));
        return Text::tr("--on-new: %1 did not end within %2 minutes and was stopped.")
            .arg(command.program, QString::number(std::chrono::duration_cast<std::chrono::minutes>(timeLimit).count()));
    }
    return Ended(process, command.program);
}

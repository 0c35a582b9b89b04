#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>

// --on-new COMMAND: a program of the user's, told of the registrations a run found new. The text is
// split into the program and its arguments as QProcess::splitCommand splits it, on every platform:
// blanks separate the words, double quotes keep blanks inside one, and three double quotes stand
// for one. No shell runs it: nothing is expanded, and what came from the register reaches it only
// as the bytes of its standard input.
struct OnNewCommand {
    QString program;
    QStringList arguments;
};

// Throws UsageError for a text without a program.
OnNewCommand ParseOnNewCommand(const QString &text);

// How long the program may take; a notifier that hangs is ended, and the run's own end does not
// wait for it longer.
inline constexpr std::chrono::minutes OnNewTimeLimit(5);

// Runs the command with the registrations' JSON lines on its standard input and their count in
// TALLIMAR_NEW_COUNT, and waits for it. Returns what to tell the user of it (its exit status, or why
// it did not run or end); its failure never changes the run's.
QString RunOnNewCommand(const OnNewCommand &command, const QByteArray &jsonLines, qint64 count,
    std::chrono::milliseconds timeLimit = OnNewTimeLimit);

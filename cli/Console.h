#pragma once

#include "base/TallimarError.h"
#include "base/files/FileReplacement.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

// The standard output and error of tallimar-cli as the platform gives them
// (ConsolePosix.cpp, ConsoleWindows.cpp).
enum class StandardStream { Output, Error };

// A write to standard output that failed, a file failure: "Cannot write to standard output. %s"
// with the platform's text for the failure.
class OutputWriteError : public TallimarError
{
public:
    explicit OutputWriteError(SystemErrorNumber errorNumber)
        : TallimarError(QCoreApplication::translate("Console", "Cannot write to standard output. %1")
                            .arg(PlatformErrorText(errorNumber)))
    {
    }
};

// Standard output is a pipe whose reader has gone (a command piped into "head"): the run ends
// quietly, as a program ended by the closed pipe does.
class ClosedOutputError : public TallimarError
{
public:
    ClosedOutputError()
        : TallimarError(QCoreApplication::translate("Console", "Standard output is closed."))
    {
    }
};

// A reader of standard output or error that goes away makes the next write to it fail rather than
// end the program (SIGPIPE on POSIX systems), so that the failure is handled as the stream's own.
// Called first thing in main.
void KeepRunningWhenPipesClose();

// Whether the stream is a terminal (a console window on Windows) rather than a file or a pipe.
bool IsTerminal(StandardStream stream);

// Text for a person: on a terminal as that terminal shows it (Chinese included, whatever the
// console's code page), to a file or pipe in the encoding that readers of the platform's consoles
// expect (UTF-8 on POSIX systems; the console's output code page on Windows, else the ANSI one).
// Failures as WriteBytes has them.
void WriteText(StandardStream stream, const QString &text);

// The bytes unchanged, with no line-end translation. A failed write to standard output throws
// OutputWriteError, or ClosedOutputError for a closed pipe; on standard error the bytes are lost
// and the run goes on, its work being in its files.
void WriteBytes(StandardStream stream, const QByteArray &bytes);

#include "base/files/FileReplacement.h"
#include "base/files/WriteAll.h"
#include "cli/Console.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace
{

int Descriptor(StandardStream stream)
{
    return stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO;
}

} // namespace

void KeepRunningWhenPipesClose()
{
    ::signal(SIGPIPE, SIG_IGN);
}

bool IsTerminal(StandardStream stream)
{
    return ::isatty(Descriptor(stream)) == 1;
}

// Terminals of POSIX systems read UTF-8 (Qt's local encoding there is always UTF-8).
void WriteText(StandardStream stream, const QString &text)
{
    WriteBytes(stream, text.toUtf8());
}

// Unbuffered: a message is out before the next page is fetched.
void WriteBytes(StandardStream stream, const QByteArray &bytes)
{
    try {
        WriteAll(Descriptor(stream), bytes);
    } catch (const StreamWriteError &error) {
        if (stream == StandardStream::Error)
            return;
        if (error.ErrorNumber() == EPIPE)
            throw ClosedOutputError();
        throw OutputWriteError(error.ErrorNumber());
    }
}

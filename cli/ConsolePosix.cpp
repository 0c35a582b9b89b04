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

// Every byte written, or the error that stopped the writes.
int WriteAll(int descriptor, const QByteArray &bytes)
{
    const char *next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, next, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return EIO;
        next += written;
        left -= written;
    }
    return 0;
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
    const int error = WriteAll(Descriptor(stream), bytes);
    if (error == 0 || stream == StandardStream::Error)
        return;
    if (error == EPIPE)
        throw ClosedOutputError();
    throw OutputWriteError(error);
}

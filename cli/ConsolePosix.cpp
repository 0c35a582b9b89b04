#include "cli/Console.h"

#include <cerrno>
#include <unistd.h>

namespace
{

int Descriptor(StandardStream stream)
{
    return stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO;
}

} // namespace

bool IsTerminal(StandardStream stream)
{
    return ::isatty(Descriptor(stream)) == 1;
}

// Terminals of POSIX systems read UTF-8 (Qt's local encoding there is always UTF-8).
void WriteText(StandardStream stream, const QString &text)
{
    WriteBytes(stream, text.toUtf8());
}

// Unbuffered: a message is out before the next page is fetched. A stream that cannot be written
// (a closed terminal) loses the bytes; the scan's work is in its files.
void WriteBytes(StandardStream stream, const QByteArray &bytes)
{
    const char *next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(Descriptor(stream), next, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        next += written;
        left -= written;
    }
}

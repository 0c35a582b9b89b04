#include "cli/SpecialFiles.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

std::optional<QString> DiscardingDevice()
{
    return QStringLiteral("/dev/null");
}

std::optional<QString> FullDevice()
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        return std::nullopt;
    return QStringLiteral("/dev/full");
}

bool MakeNamedPipe(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0666) == 0;
}

// Runs in the child between fork and exec, after the process's own channels are set up.
bool ConnectToClosedPipe(QProcess &process, QProcess::ProcessChannel channel)
{
    const int descriptor = channel == QProcess::StandardOutput ? STDOUT_FILENO : STDERR_FILENO;
    process.setChildProcessModifier([descriptor] {
        int ends[2];
        if (::pipe(ends) != 0)
            ::_exit(127);
        ::dup2(ends[1], descriptor);
        ::close(ends[0]);
        ::close(ends[1]);
    });
    return true;
}

#include "cli/SpecialFiles.h"

std::optional<QString> DiscardingDevice()
{
    return std::nullopt;
}

std::optional<QString> FullDevice()
{
    return std::nullopt;
}

bool MakeNamedPipe(const QString &)
{
    return false;
}

// Not made on Windows: the tests that need it are skipped there.
bool ConnectToClosedPipe(QProcess &, QProcess::ProcessChannel)
{
    return false;
}

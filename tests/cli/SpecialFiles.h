#pragma once

#include <QProcess>
#include <QString>
#include <optional>

// Files of the platform that are no regular files, for the output's tests
// (SpecialFilesPosix.cpp, SpecialFilesWindows.cpp); nothing, or false, where the platform has none
// such (Windows refuses its devices by name, which every platform's tests check).

// A device that takes every write: /dev/null.
std::optional<QString> DiscardingDevice();
// A device whose every write fails for want of space: /dev/full.
std::optional<QString> FullDevice();
// Makes a named pipe (FIFO) at the path.
bool MakeNamedPipe(const QString &path);

// Makes the process start its program with the channel (standard output or error) on a pipe whose
// reader has already gone, as when the reader of "| head" has ended: every write to it fails.
bool ConnectToClosedPipe(QProcess &process, QProcess::ProcessChannel channel);

#pragma once

#include <QByteArray>
#include <cstdint>

// An open file as the system names it: a file descriptor on POSIX systems, a HANDLE on Windows.
using NativeFile = std::intptr_t;

// Writes every byte to the open file: a write cut short (by a signal, a full pipe buffer, the
// system's limit on one call) is taken up again where it stopped. Throws StreamWriteError, with
// the system's error number, when the system takes no more (WriteAllPosix.cpp,
// WriteAllWindows.cpp). Replacement files, journals and the standard streams all write through it.
void WriteAll(NativeFile file, const QByteArray &bytes);

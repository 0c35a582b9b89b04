#pragma once

#include <QByteArray>

// POSIX only: writes every byte to the open file descriptor, a write cut short by a signal or by a
// full pipe buffer taken up again where it stopped. Throws StreamWriteError when the system takes
// no more. The export's replacement file and tallimar-cli's journal both write through it.
void WriteAllToDescriptor(int descriptor, const QByteArray &bytes);

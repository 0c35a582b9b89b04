#pragma once

#include <QString>

// Checks the -o FILE before anything is fetched, so that a scan of hours does not end in a file
// that cannot be written: its folder, and the test the file's replacement applies (a file without
// write permission is refused also where the user's rights would let him write it). A device or a
// pipe is refused with the hint to redirect standard output instead; so is a name Windows takes for
// a device (NUL, CON.txt...), on every platform, so that a script runs alike on both. Throws
// TallimarError, or FileCreateError as the replacement would throw it.
void CheckOutputTarget(const QString &path);

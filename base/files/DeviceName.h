#pragma once

#include <QString>

// Whether Windows takes the last segment of the path for a device rather than a file: CON, PRN,
// AUX, NUL, CONIN$, CONOUT$, COM0..COM9 and LPT0..LPT9 (also with the superscript digits ¹ ² ³), in
// any case, also with an extension ("NUL.txt", "con.tar.gz") and with trailing dots or blanks
// ("CON. "), as the system's own path normalisation reads them ("Naming Files, Paths, and
// Namespaces"). A file of such a name cannot be made through the plain path, and one made through
// "\\?\" cannot be opened, renamed or deleted by Explorer or "del". Both "/" and "\" end a segment,
// so the rule is the same wherever it is asked.
bool IsWindowsDeviceName(const QString &path);

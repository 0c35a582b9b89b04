#pragma once

#include <QString>

// The application title of a program file: its name without the folder, cut before the first ".",
// every character after the first in lower case ("TALLIMAR.exe" gives "Tallimar"). It titles the
// error box and the plain message boxes; the window's caption is separate from it.
QString ApplicationTitleOf(const QString &programFile);

// The title of the running program.
QString ApplicationTitle();

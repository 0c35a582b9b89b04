#pragma once

#include <QString>

// `tallimar-cli register import FILE`: the registrations of a file of JSON lines (RegistrationLines.h)
// imported into the local register at registerPath by LocalRegister::Import's rules. FILE "-" is
// standard input; a pipe (or "-") is read once, as the stream it is, into a temporary file that
// is then read as a file. A register that does not exist yet is made whole under a name of its own
// and takes its name only once every line is in it (LocalRegister::ImportIntoNew), so that a
// missing or bad file leaves no register behind. Returns how many lines were
// imported; throws TallimarError whose message ends "Nothing was imported." where nothing was.
qint64 ImportRegistrations(const QString &registerPath, const QString &jsonLinesPath);
// The same, telling how many registrations were added, updated and left unchanged.
struct ImportTally;
ImportTally ImportRegistrationsTallied(const QString &registerPath, const QString &jsonLinesPath);

// The name "-" stands for in messages.
QString StandardInputName();

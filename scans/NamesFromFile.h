#pragma once

#include "scans/NameList.h"

#include <QString>
#include <QStringList>
#include <functional>

// The list of names in the file at path, as holder --names-from FILE reads it: one a line, or with
// a ".csv" name the first column (NameList.h), read in the code page where the file is neither
// UTF-8 nor marked. Throws TallimarError when the file cannot be read, the file named.
NameList ReadNamesFile(const QString &path, int ansiCodePage);

// What was skipped of the list, in the user's language, a sentence each: every repeat with its
// line and the line it repeats, then the count of blank lines.
QStringList SkippedNameNotes(const QString &path, const NameList &list);

// The list's names in its order. Throws TallimarError when it lists none, the file named.
QStringList ListedNames(const QString &path, const NameList &list);

// The names of holder --names-from FILE in the file's order, each once (ReadNamesFile, ListedNames),
// the blank lines and repeats skipped told through `tell`.
QStringList NamesFromFile(const QString &path, int ansiCodePage, const std::function<void(const QString &)> &tell);

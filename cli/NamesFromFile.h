#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The names of holder --names-from FILE in the file's order, each once: one a line, or with a
// ".csv" name the first column (NameList.h), read in the code page where the file is neither UTF-8
// nor marked. The blank lines and repeats skipped are told through `tell`, in the user's language.
// Throws TallimarError when the file cannot be read or lists no name, the file named.
QStringList NamesFromFile(const QString &path, int ansiCodePage, const std::function<void(const QString &)> &tell);

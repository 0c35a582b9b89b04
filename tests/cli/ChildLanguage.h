#pragma once

#include <QProcess>
#include <QString>
#include <utility>
#include <vector>

// The locale variables a child's languages are chosen from on POSIX systems (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG), as a user's shell sets them.
using LocaleVariables = std::vector<std::pair<QString, QString>>;

// Makes the process start its program with exactly these locale variables, the tests' own dropped.
// False where a program's languages are the user's settings rather than its environment (Windows).
bool SetChildLanguage(QProcess &process, const LocaleVariables &variables);

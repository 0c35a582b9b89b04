#pragma once

#include "cli/CliEnvironment.h"

#include <QStringList>

// Runs tallimar-cli with the arguments (the program's name first) and returns its exit status.
// Every failure ends here, its message on standard error.
int RunCli(const QStringList &arguments, const CliEnvironment &environment);

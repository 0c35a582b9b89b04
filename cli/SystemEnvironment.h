#pragma once

#include "cli/CliRun.h"

#include <atomic>

// The environment of the program itself: the platform's standard streams, the steady clock, the
// register client with the built-in settings, and waits that end early once stopRequested is set.
CliEnvironment SystemEnvironment(const std::atomic<bool> &stopRequested);

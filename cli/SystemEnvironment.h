#pragma once

#include "cli/CliEnvironment.h"

#include <mutex>

// The environment of the program itself: the platform's standard streams, the steady clock, the
// register client with the built-in settings, the local register in the user's data folder, and
// waits that end early once a stop is requested.
// File replacements hold `replacing` while they run; a request to stop at once takes it first.
CliEnvironment SystemEnvironment(const StopRequest &stop, std::mutex &replacing);

#pragma once

#include "cli/CliRun.h"

#include <atomic>
#include <chrono>
#include <mutex>

// The environment of the program itself: the platform's standard streams, the steady clock, the
// register client with the built-in settings, the local register in the user's data folder, and
// waits that end early once stopRequested is set.
// File replacements hold `replacing` while they run; a request to stop at once takes it first.
CliEnvironment SystemEnvironment(const std::atomic<bool> &stopRequested, std::mutex &replacing);

// When a wait of the duration begun at `now` ends: the clock's last point where the sum would pass
// it, so that no pause, however long, ends at once.
std::chrono::steady_clock::time_point WaitEnd(
    std::chrono::steady_clock::time_point now, std::chrono::milliseconds duration);

#pragma once

#include <functional>

// The user's requests to stop, as the platform delivers them (InterruptionPosix.cpp,
// InterruptionWindows.cpp): Ctrl+C, SIGTERM and SIGHUP on POSIX systems, except those the process
// inherited as ignored (nohup); the console's Ctrl+C, also where the starting process had it
// ignored, Ctrl+Break and close on Windows. The first request calls stopAfterPage; any later one calls
// stopAtOnce, which must not return. Both run on a thread of their own.
//
// Installed once, first thing in main: on POSIX systems the signals are blocked in every thread
// made afterwards and taken by one watching thread, so that no fetch is cut by a signal.
void WatchInterruptions(std::function<void()> stopAfterPage, std::function<void()> stopAtOnce);

// Tells the platform that the program has written what it keeps: on Windows the console's close
// waits for this (up to the few seconds the system allows) before the process is ended.
void InterruptionHandled();

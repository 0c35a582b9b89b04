#pragma once

#include <QProcess>
#include <QtGlobal>

// Asks a child process to stop as a user does: Ctrl+C (SIGINT), and a second time by SIGTERM, a
// signal of another number so that the two are never merged into one. False where the platform
// cannot ask a child that shares no console with the tests.
bool SendInterrupt(qint64 processId);
bool SendSecondInterrupt(qint64 processId);

// The requests to stop a POSIX system sends: Ctrl+C, kill, the terminal's hang-up at logout.
enum class StopSignal { Interrupt, Terminate, HangUp };

// False where the platform has no such signal.
bool SendStopSignal(qint64 processId, StopSignal signal);

// Makes the process start its program with the signal ignored, as nohup (SIGHUP) and a shell's
// "&" (SIGINT) start it. False where the platform has no such signal.
bool IgnoreInChild(QProcess &process, StopSignal signal);

#pragma once

#include <QtGlobal>

// Asks a child process to stop as a user does: Ctrl+C (SIGINT), and a second time by SIGTERM, a
// signal of another number so that the two are never merged into one. False where the platform
// cannot ask a child that shares no console with the tests.
bool SendInterrupt(qint64 processId);
bool SendSecondInterrupt(qint64 processId);

#pragma once

#include "base/files/ReplacementCommit.h"

// The system's own file calls behind ReplacementCommit::FileCalls, taking paths in the
// extended-length form (ExtendedLengthPath). Windows only (SystemFileCallsWindows.cpp): the
// replacement and the folder probe of the other platforms need no such steps.
ReplacementCommit::FileCalls &SystemFileCalls();

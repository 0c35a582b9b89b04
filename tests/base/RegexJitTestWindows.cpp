#include "RegexJitTestPlatform.h"

// Windows programs never use the JIT (base/RegexJitWindows.cpp).
const bool ProgramsLeaveTheJitToTheEnvironment = false;

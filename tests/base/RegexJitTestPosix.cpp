#include "RegexJitTestPlatform.h"

// The C library runs a thread's thread_local destructors before it frees their storage: the JIT is
// the environment's choice.
const bool ProgramsLeaveTheJitToTheEnvironment = true;

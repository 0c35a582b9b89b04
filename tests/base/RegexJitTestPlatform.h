#pragma once

// Whether the tool's programs on this platform leave Qt's regular expression JIT to the
// environment (QT_ENABLE_REGEXP_JIT and Qt's default) rather than always running without it.
extern const bool ProgramsLeaveTheJitToTheEnvironment;

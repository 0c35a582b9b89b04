#pragma once

struct CliRequest;
struct CliEnvironment;

// range FIXED START END: the scan of the numbers, with its journal, lock and FILE.partial beside
// -o FILE, recorded in the local register. Returns the exit status.
int RunRange(const CliRequest &request, const CliEnvironment &environment);

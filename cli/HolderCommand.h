#pragma once

struct CliRequest;
struct CliEnvironment;

// holder NAME: the report of the holder's first result page, or with --all-pages of every result
// page (a run that fails or is interrupted then leaves -o FILE as it was and writes what it read
// to FILE.partial); every page read is recorded in the local register. Returns the exit status.
int RunHolder(const CliRequest &request, const CliEnvironment &environment);

#pragma once

struct CliRequest;
struct CliEnvironment;

// follow FIXED [--from N] [--gap K]: the range scan of the numbers issued since the local register
// last saw one listed, with range's output, journal, lock and FILE.partial. Returns the exit status.
int RunFollow(const CliRequest &request, const CliEnvironment &environment);

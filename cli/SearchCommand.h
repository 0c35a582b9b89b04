#pragma once

struct CliRequest;
struct CliEnvironment;

// search [TEXT] [criteria]: the registrations of the local register that meet the criteria, in
// registration-number order, to standard output or -o FILE. Returns the exit status.
int RunSearch(const CliRequest &request, const CliEnvironment &environment);

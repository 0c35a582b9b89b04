#pragma once

struct CliRequest;
struct CliEnvironment;

// The commands of the local register: search, register (where it is and what it holds) and
// register import FILE. None asks the register service anything. Returns the exit status.
int RunRegisterCommand(const CliRequest &request, const CliEnvironment &environment);

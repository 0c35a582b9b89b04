#pragma once

struct CliRequest;
struct CliEnvironment;

// holder --names-from FILE: the holder lookup of every name of the list (NamesFromFile.h) in its
// order, one report of them all, each registration once and with the name it came from. With
// -o FILE the run keeps its journal beside FILE as a range scan does (a line per finished name),
// so that --resume goes on at the first name not finished; a run that fails or is interrupted
// leaves FILE as it was and writes what it read to FILE.partial. Returns the exit status.
int RunHolderList(const CliRequest &request, const CliEnvironment &environment);

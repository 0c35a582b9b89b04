#pragma once

#include "SyntheticRegister.h"

#include <cstdint>
#include <optional>
#include <string>

struct SimulatorOptions {
    int port = 0; // --port N; 0: a free port
    std::uint64_t seed = RegisterSim::DefaultSeed; // --seed N
    std::string dataFile; // --data FILE instead of the synthetic register
    bool closeConnections = false; // --close-connections
    int delayMs = 0; // --delay-ms N before every reply
    int failStatus = 0; // --fail-status CODE for every lookup; 0: none
    bool ignorePage = false; // --ignore-page: every curPage answered with the first page
    // Faults of one lookup, by its ordinal over the whole run (from 1); 0: none.
    int cutBody = 0; // --cut-body K: half the page's body sent under its whole length, then a close
    int noticePage = 0; // --notice-page K: a maintenance notice with status 200 instead of the page
    int surplusCell = 0; // --surplus-cell K: the first row with one detail cell too many
    int missingCell = 0; // --missing-cell K: the first row with one detail cell too few
    // --issued-through NUMBER: registrations numbered above it list nothing, as numbers the register
    // has not issued yet; --issued-file FILE: that number read from FILE anew for every request, so
    // that a test extends the register between runs by writing a higher one. Empty: every one.
    std::string issuedThrough;
    std::string issuedFile;
    std::optional<std::string> print; // --print NUMBER: print that registration and exit
    bool dump = false; // --dump: print the whole register as TSV and exit
};

// The options of the command line; throws std::invalid_argument with a one-line reason.
SimulatorOptions ParseSimulatorOptions(int argc, char **argv);

extern const char *const SimulatorUsage;

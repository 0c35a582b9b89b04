// register-sim: a stand-in for the register service on 127.0.0.1, for end-to-end tests and
// benchmarks of the register client. See README.md beside this file.

#include "ProcessSetup.h"
#include "RegisterData.h"
#include "RegisterServer.h"
#include "SimulatorOptions.h"
#include "SyntheticRegister.h"

#include <exception>
#include <iostream>

namespace
{

std::vector<RegisterSim::Registration> LoadRegister(const SimulatorOptions &options)
{
    // A data file takes precedence: when one is given, the seed is not used here.
    if (!options.dataFile.empty())
        return RegisterData::LoadTsv(options.dataFile);
    return RegisterSim::SyntheticRegister(options.seed);
}

// Scans in order and stops at the first exact string match, so a duplicate number prints one line.
// The result becomes the exit code: 0 if found, 1 if not, with the message on stderr so stdout
// stays empty.
int PrintRegistration(const std::vector<RegisterSim::Registration> &registrations, const std::string &number)
{
    for (const auto &registration : registrations) {
        if (registration.number == number) {
            RegisterData::WriteTsvLine(std::cout, registration);
            return 0;
        }
    }
    std::cerr << "register-sim: no registration " << number << "\n";
    return 1;
}

int Serve(const SimulatorOptions &options, std::vector<RegisterSim::Registration> registrations)
{
    RegisterServer server(options, std::move(registrations));
    // Must precede the line below, which reports the port it returns; std::endl then flushes, so a
    // reader on a pipe sees it before Run starts.
    const int port = server.Bind();
    // The one line on stdout: whoever started the simulator waits for it.
    std::cout << "listening on 127.0.0.1:" << port << std::endl;
    server.Run();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    PrepareProcess();
    try {
        const SimulatorOptions options = ParseSimulatorOptions(argc, argv);
        auto registrations = LoadRegister(options);
        // Tested before dump, so print wins if both are set.
        if (options.print)
            return PrintRegistration(registrations, *options.print);
        if (options.dump) {
            for (const auto &registration : registrations)
                RegisterData::WriteTsvLine(std::cout, registration);
            return 0;
        }
        return Serve(options, std::move(registrations));
    } catch (const std::invalid_argument &error) {
        // Caught ahead of std::exception, its base class, which would otherwise take bad arguments
        // and exit with 1 and no usage text.
        std::cerr << "register-sim: " << error.what() << "\n" << SimulatorUsage;
        return 2;
    } catch (const std::exception &error) {
        std::cerr << "register-sim: " << error.what() << "\n";
        return 1;
    }
}

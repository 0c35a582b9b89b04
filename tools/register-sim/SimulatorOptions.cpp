#include "SimulatorOptions.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

const char *const SimulatorUsage
    = "usage: register-sim [--port N] [--seed N | --data FILE] [--close-connections]\n"
      "                    [--delay-ms N] [--fail-status CODE] [--ignore-page] [--print NUMBER | --dump]\n"
      "                    [--cut-body K] [--notice-page K] [--surplus-cell K] [--missing-cell K]\n"
      "                    [--issued-through NUMBER | --issued-file FILE]\n";

namespace
{

template <typename Number> Number NumberOption(std::string_view name, const char *text, Number low, Number high)
{
    Number value {};
    const std::string_view digits(text);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value < low || value > high)
        throw std::invalid_argument(
            std::string(name) + " needs a number from " + std::to_string(low) + " to " + std::to_string(high));
    return value;
}

} // namespace

SimulatorOptions ParseSimulatorOptions(int argc, char **argv)
{
    SimulatorOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view name(argv[i]);
        const bool hasValue = i + 1 < argc;
        auto value = [&]() -> const char * {
            if (!hasValue)
                throw std::invalid_argument(std::string(name) + " needs a value");
            return argv[++i];
        };
        if (name == "--port")
            options.port = NumberOption<int>(name, value(), 0, 65535);
        else if (name == "--seed")
            options.seed = NumberOption<std::uint64_t>(name, value(), 0, UINT64_MAX);
        else if (name == "--data")
            options.dataFile = value();
        else if (name == "--close-connections")
            options.closeConnections = true;
        else if (name == "--delay-ms")
            options.delayMs = NumberOption<int>(name, value(), 0, 600000);
        else if (name == "--fail-status")
            options.failStatus = NumberOption<int>(name, value(), 100, 999);
        else if (name == "--ignore-page")
            options.ignorePage = true;
        else if (name == "--cut-body")
            options.cutBody = NumberOption<int>(name, value(), 1, 1000000);
        else if (name == "--notice-page")
            options.noticePage = NumberOption<int>(name, value(), 1, 1000000);
        else if (name == "--surplus-cell")
            options.surplusCell = NumberOption<int>(name, value(), 1, 1000000);
        else if (name == "--missing-cell")
            options.missingCell = NumberOption<int>(name, value(), 1, 1000000);
        else if (name == "--issued-through")
            options.issuedThrough = value();
        else if (name == "--issued-file")
            options.issuedFile = value();
        else if (name == "--print")
            options.print = value();
        else if (name == "--dump")
            options.dump = true;
        else
            throw std::invalid_argument("unknown option " + std::string(name));
    }
    return options;
}

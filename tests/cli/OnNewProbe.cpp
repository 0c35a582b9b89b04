// A notifier for the tests of --on-new: writes what it was given beside the file its first argument
// names (standard input, TALLIMAR_NEW_COUNT and its arguments, one a line), then ends with the
// status its second argument gives, or waits for ever where that says "hang".
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>

int main(int argc, char *argv[])
{
    if (argc < 3)
        return 100;
    const std::string base = argv[1];
    std::ofstream(base + ".stdin", std::ios::binary)
        << std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    const char *count = std::getenv("TALLIMAR_NEW_COUNT");
    std::ofstream(base + ".count", std::ios::binary) << (count ? count : "<none>");
    std::ofstream arguments(base + ".args", std::ios::binary);
    for (int place = 3; place < argc; ++place)
        arguments << argv[place] << '\n';
    arguments.close();
    if (std::string(argv[2]) == "hang")
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    return std::atoi(argv[2]);
}

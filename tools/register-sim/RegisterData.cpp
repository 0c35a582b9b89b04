#include "RegisterData.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace
{

std::vector<std::string> SplitTabs(const std::string &line)
{
    std::vector<std::string> columns;
    std::string::size_type start = 0;
    while (true) {
        const auto tab = line.find('\t', start);
        columns.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return columns;
        start = tab + 1;
    }
}

RegisterSim::Registration FromColumns(const std::vector<std::string> &columns)
{
    RegisterSim::Registration registration;
    registration.number = columns[0];
    registration.classification = columns[1];
    registration.fullName = columns[2];
    registration.shortName = columns[3];
    registration.version = columns[4];
    registration.holder = columns[5];
    registration.nationality = columns[6];
    registration.firstPublished = columns[7];
    registration.registered = columns[8];
    return registration;
}

} // namespace

namespace RegisterData
{

std::vector<RegisterSim::Registration> LoadTsv(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    std::vector<RegisterSim::Registration> registrations;
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        const auto columns = SplitTabs(line);
        if (columns.size() != 9) {
            std::ostringstream message;
            message << path << ":" << lineNumber << ": " << columns.size() << " columns, 9 expected";
            throw std::runtime_error(message.str());
        }
        registrations.push_back(FromColumns(columns));
    }
    return registrations;
}

void WriteTsvLine(std::ostream &out, const RegisterSim::Registration &registration)
{
    out << registration.number << '\t' << registration.classification << '\t' << registration.fullName << '\t'
        << registration.shortName << '\t' << registration.version << '\t' << registration.holder << '\t'
        << registration.nationality << '\t' << registration.firstPublished << '\t' << registration.registered << '\n';
}

} // namespace RegisterData

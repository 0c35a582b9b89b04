#pragma once

#include "SyntheticRegister.h"

#include <iosfwd>
#include <string>
#include <vector>

// The register as a TSV file (README.md): one registration per line, nine UTF-8 columns.
namespace RegisterData
{

// The registrations of the file in file order; throws std::runtime_error naming the bad line.
std::vector<RegisterSim::Registration> LoadTsv(const std::string &path);

void WriteTsvLine(std::ostream &out, const RegisterSim::Registration &registration);

} // namespace RegisterData

#pragma once

#include "records/LocalRegister.h"

#include <QString>
#include <memory>

// The register at path opened for searching by the file's rules (a foreign, newer or damaged file
// refused untouched, a file on read-only media searched), or nothing where no file is there yet:
// none is made until a scan or an import writes one. Throws TallimarError for a refused file.
std::unique_ptr<LocalRegister> OpenForSearch(const QString &path);

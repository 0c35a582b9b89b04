#pragma once

#include "base/TallimarError.h"

// A command line that cannot be run as given: tallimar-cli says why and ends with exit status 2,
// having written nothing.
class UsageError : public TallimarError
{
public:
    using TallimarError::TallimarError;
};

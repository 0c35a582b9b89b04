#pragma once

#include "base/TallimarError.h"

// A scan refused before it began, for a reason in the user's hands rather than the system's:
// another run writes the same output, or the journal beside it belongs to another scan. A terminal
// reports it as bad usage.
class ScanRefusal : public TallimarError
{
public:
    using TallimarError::TallimarError;
};

#pragma once

#include "records/LocalRegister.h"

#include <QString>
#include <vector>

// The details pane's text of a registration: every column of it, the listed cell, and its number
// lookups (when, from which service base, which number was asked, what the page listed).
QString RegistrationDetailsText(const Registration &registration, const std::vector<RegistrationLookup> &lookups);

#pragma once

#include <QIcon>

// The program's icon: a turquoise register page under a magnifying glass, drawn at the common icon
// sizes.
QIcon ProgramIcon();

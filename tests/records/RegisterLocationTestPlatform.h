#pragma once

// The variable that names the user's data folder on this platform (RegisterLocationTestPosix.cpp,
// RegisterLocationTestWindows.cpp).
extern const char DataFolderVariable[];

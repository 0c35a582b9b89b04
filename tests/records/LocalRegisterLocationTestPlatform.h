#pragma once

// The variable that names the user's data folder on this platform (LocalRegisterLocationTestPosix.cpp,
// LocalRegisterLocationTestWindows.cpp).
extern const char DataFolderVariable[];

#pragma once

#include <QString>

// Where tallimar-cli keeps its local register unless told otherwise: register.sqlite3 in the
// program's folder of the user's data folder (RegisterLocationPosix.cpp, RegisterLocationWindows.cpp).
// Read from the environment at each call, so that tests point it into folders of their own.
QString DefaultRegisterPath();

#pragma once

#include <QProcessEnvironment>
#include <QString>

// Where tallimar-cli keeps its local register unless told otherwise: register.sqlite3 in the
// program's folder of the user's data folder, as the environment names it
// (RegisterLocationPosix.cpp, RegisterLocationWindows.cpp).
QString DefaultRegisterPath(const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

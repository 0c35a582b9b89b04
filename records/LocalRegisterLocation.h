#pragma once

#include <QProcessEnvironment>
#include <QString>

// Where tallimar-cli keeps its local register unless told otherwise: register.sqlite3 in the
// program's folder of the user's data folder, as the environment names it
// (LocalRegisterLocationPosix.cpp, LocalRegisterLocationWindows.cpp).
QString DefaultLocalRegisterPath(const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

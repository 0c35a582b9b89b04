#pragma once

#include <QString>

// The folder of cfg.ini, with its trailing separator: the program's own folder while the user can
// write it (a copy run from its own folder), else the user's folder, created when missing (a copy
// installed under /usr), as Windows sends the writes of a program that cannot write beside itself
// to the user's own store. Either way the file's rules are the same.
QString ConfigFolder(const QString &programFolder, const QString &userFolder);

// The user's configuration folder of the program: ~/.config/tallimar, or tallimar in
// XDG_CONFIG_HOME where that is set; on Windows tallimar in the user's local application data.
QString UserConfigFolder();

// "cfg.ini" in the ConfigFolder of the running program file's folder, in the platform's notation.
QString ConfigPath();

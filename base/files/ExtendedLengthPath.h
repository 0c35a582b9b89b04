#pragma once

#include <QString>

// The extended-length form of an absolute Windows path: "\\?\C:\folder\file" for a path on a
// drive, "\\?\UNC\server\share\file" for a network path. The system's file calls take paths of up
// to 32,767 characters in this form, beyond MAX_PATH (260), also where the system has not been told
// to allow long paths. As the system takes such a path exactly as written, the path is first
// normalised as the system normalises a plain one (GetFullPathNameW), so that the file is the one
// the plain path names and every name made through it is one Explorer and "del" can handle: "/"
// becomes "\", doubled separators fold, "." and ".." are resolved, the last segment loses its
// trailing dots and blanks and every other segment one trailing dot. A path already in a "\\?\" or
// device ("\\.\") form, and a path that is not absolute, is given back with "/" turned to "\" and
// nothing else changed.
// Throws DeviceNameError where the path's last segment is a device name (IsWindowsDeviceName),
// before any file call is made with it: "\\?\C:\out\NUL" would be a file no one can remove.
QString ExtendedLengthPath(const QString &absolutePath);

// A full path in the form every Windows call of the file layer takes: native notation and the
// extended-length form, so that a file beyond MAX_PATH that one call made is reached by every
// other. Plain code, built on every platform so that the form is tested everywhere.
QString WindowsCallPath(const QString &fullPath);

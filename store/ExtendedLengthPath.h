#pragma once

#include <QString>

// The extended-length form of an absolute Windows path: "\\?\C:\folder\file" for a path on a
// drive, "\\?\UNC\server\share\file" for a network path. The system's file calls take paths of up
// to 32,767 characters in this form, beyond MAX_PATH (260), also where the system has not been told
// to allow long paths. As the system takes such a path exactly as written, "/" becomes "\" and "."
// and ".." are resolved here. A path already in a "\\?\" or device ("\\.\") form, and a path that
// is not absolute, is given back with "/" turned to "\" and nothing else changed.
QString ExtendedLengthPath(const QString &absolutePath);

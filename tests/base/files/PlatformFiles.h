#pragma once

// What the store tests ask of the platform's files in the platform's own terms, one
// implementation per platform (PlatformFilesPosix.cpp, PlatformFilesWindows.cpp).

#include <QString>
#include <optional>

namespace PlatformFiles
{

// The failures a file creation meets.
enum class Failure { PathNotFound, AccessDenied, SharingViolation };

// The text the export's error must carry for the failure, without trailing blanks and full
// stops: on Windows the system's own (FormatMessageW, in the system's language and wording; Wine
// words some differently from Windows); elsewhere the words users know from Windows.
QString FailureText(Failure failure);

// The full path of the running program file, as the system gives it.
QString ProgramFile();

// A symbolic link at linkPath to target; false where the system refuses this user one.
bool MakeSymbolicLink(const QString &target, const QString &linkPath);

// Marks the file as a replacement must keep it: mode 0640 on POSIX systems, the hidden attribute
// on Windows; and what of that mark a file carries.
bool MarkFile(const QString &path);
QString FileMark(const QString &path);

// Clears the file's archive attribute (Windows: the mark backup programs look for); false where
// the system keeps no such attribute, or reports every file as archived whatever was set (Wine).
bool ClearArchiveMark(const QString &path);
// Whether the file carries the archive attribute.
bool HasArchiveMark(const QString &path);

// The system's folder for the user's configuration where the system gives it as such (Windows:
// the local application data); nothing where the environment decides it (XDG_CONFIG_HOME).
std::optional<QString> SystemUserConfigBase();

} // namespace PlatformFiles

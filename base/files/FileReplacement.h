#pragma once

#include "base/TallimarError.h"
#include "base/files/SystemError.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// "Cannot create file "%s". %s": the file's full path and the platform's text for the failure.
class FileCreateError : public TallimarError
{
public:
    FileCreateError(const QString &path, SystemErrorNumber errorNumber);
};

// A target that is a device or a pipe rather than a file, refused as a read-only file is ("Access
// is denied"), so that a caller can tell the user what to write there instead.
class NotAFileError : public FileCreateError
{
public:
    using FileCreateError::FileCreateError;
};

// "Stream write error": the file was created but its bytes could not all be written. The system's
// error number is kept for a caller that tells one failure from another (a pipe whose reader went).
class StreamWriteError : public TallimarError
{
public:
    explicit StreamWriteError(SystemErrorNumber errorNumber = 0);
    SystemErrorNumber ErrorNumber() const { return m_errorNumber; }

private:
    SystemErrorNumber m_errorNumber;
};

// The platform's text for a failure, without trailing blanks and full stops: on Windows the
// system's own message; elsewhere the words users of the tool know from Windows ("Access is
// denied", ...) for the failures a file creation meets, else the C library's text.
QString PlatformErrorText(SystemErrorNumber errorNumber);

// The platform's message for a failure as the system gives it, its full stop included
// (FileReplacementPosix.cpp, FileReplacementWindows.cpp).
QString SystemErrorMessage(SystemErrorNumber errorNumber);

// Replaces the file's contents with the bytes. The bytes go to a new file beside it that takes the
// old file's place only once every byte is written and on the disk, so a failure leaves the old
// file as it was and leaves no partial file behind. A symbolic link is followed to the file it
// names (a Windows shortcut is a file like any other). A file without write permission, or with
// the read-only attribute on Windows, is refused as the platform refuses a read-only file, also
// when the program runs with the rights to write it anyway; so are folders, devices and pipes.
// The path in the message is the full path in the platform's notation. On Windows a file that
// another program holds open for a moment (an indexer, a virus scanner) is waited for about a
// second, and a replacement that fails half way still leaves the old bytes or the new ones under
// the file's name (ReplacementCommit.h).
// Throws FileCreateError (NotAFileError for a device or a pipe) or StreamWriteError.
void ReplaceFileBytes(const QString &path, const QByteArray &bytes);

// Writes the next bytes of the new contents. Throws StreamWriteError.
using WritePiece = std::function<void(const QByteArray &piece)>;

// ReplaceFileBytes for contents made while they are written, so that they are never held whole:
// the target is refused first as there, then writeContents writes the pieces one after another
// through writePiece into the new file, which takes the old file's place when writeContents has
// returned and every byte is on the disk. Whatever writeContents throws ends the replacement: the
// new file goes, the old one stays as it was, and the exception is passed on.
void ReplaceFileInPieces(const QString &path, const std::function<void(const WritePiece &writePiece)> &writeContents);

// The test ReplaceFileBytes applies to an existing file before it writes anything, for a caller
// that will replace the file only much later (a scan of hours): throws the FileCreateError (or
// NotAFileError) that ReplaceFileBytes would throw for it now. A missing file passes.
void CheckReplaceable(const QString &path);

// The file's bytes, or nothing where it cannot be read (missing, a folder, no right to read it). On
// Windows a file that another program holds open for a moment without sharing it (an indexer, a
// virus scanner) is waited for as ReplaceFileBytes waits for it.
std::optional<QByteArray> ReadFileBytes(const QString &path);

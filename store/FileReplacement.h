#pragma once

#include "register/Errors.h"

#include <QByteArray>
#include <QString>

// "Cannot create file "%s". %s": the file's full path and the platform's text for the failure.
class FileCreateError : public TallimarError
{
public:
    FileCreateError(const QString &path, int errorNumber);
};

// "Stream write error": the file was created but its bytes could not all be written.
class StreamWriteError : public TallimarError
{
public:
    StreamWriteError();
};

// The platform's text for an errno value, in the words users of the tool know from its first
// platform ("Access is denied", ...), without trailing blanks and full stops.
QString PlatformErrorText(int errorNumber);

// Replaces the file's contents with the bytes. The bytes go to a new file beside it that takes the
// old file's place only once every byte is written, so a failure leaves the old file as it was
// and leaves no partial file behind. A link is followed to the file it names. A file without
// write permission is refused as the platform refuses a read-only file, also when the program
// runs with the rights to write it anyway; so are folders, devices and pipes.
// Throws FileCreateError or StreamWriteError.
void ReplaceFileBytes(const QString &path, const QByteArray &bytes);

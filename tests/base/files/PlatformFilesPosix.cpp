#include "base/files/PlatformFiles.h"

#include <QFile>
#include <QFileInfo>

namespace PlatformFiles
{

namespace
{

constexpr QFile::Permissions ModeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
    | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

} // namespace

QString FailureText(Failure failure)
{
    switch (failure) {
    case Failure::PathNotFound:
        return QStringLiteral("The system cannot find the path specified");
    case Failure::AccessDenied:
        return QStringLiteral("Access is denied");
    case Failure::SharingViolation:
        return QStringLiteral("The process cannot access the file because it is being used by another process");
    }
    return {};
}

QString ProgramFile()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

bool MakeSymbolicLink(const QString &target, const QString &linkPath)
{
    return QFile::link(target, linkPath);
}

bool MarkFile(const QString &path)
{
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

QString FileMark(const QString &path)
{
    return QString::number(static_cast<int>(QFile::permissions(path) & ModeBits), 16);
}

// POSIX file systems keep no archive attribute.
bool ClearArchiveMark(const QString & /*unused*/)
{
    return false;
}

bool HasArchiveMark(const QString & /*unused*/)
{
    return false;
}

std::optional<QString> SystemUserConfigBase()
{
    return std::nullopt;
}

} // namespace PlatformFiles

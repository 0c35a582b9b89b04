#include "base/files/PlatformFiles.h"

#include <QDir>
#include <shlobj.h>
#include <windows.h>

namespace PlatformFiles
{

namespace
{

constexpr DWORD AllowUnprivilegedCreate = 0x2; // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE

std::wstring Native(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// FormatMessageW's text for the system error, trailing line break and full stop removed.
QString SystemText(DWORD error)
{
    wchar_t *buffer = nullptr;
    const DWORD length
        = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
            nullptr, error, 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    QString text = QString::fromWCharArray(buffer, static_cast<qsizetype>(length));
    LocalFree(buffer);
    while (text.endsWith(u'\n') || text.endsWith(u'\r') || text.endsWith(u' ') || text.endsWith(u'.'))
        text.chop(1);
    return text;
}

} // namespace

QString FailureText(Failure failure)
{
    switch (failure) {
    case Failure::PathNotFound:
        return SystemText(ERROR_PATH_NOT_FOUND);
    case Failure::AccessDenied:
        return SystemText(ERROR_ACCESS_DENIED);
    case Failure::SharingViolation:
        return SystemText(ERROR_SHARING_VIOLATION);
    }
    return {};
}

QString ProgramFile()
{
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    return QDir::fromNativeSeparators(QString::fromWCharArray(path.data(), static_cast<qsizetype>(length)));
}

// A link only when the system reports one afterwards: a system may report success and make none.
bool MakeSymbolicLink(const QString &target, const QString &linkPath)
{
    if (!CreateSymbolicLinkW(Native(linkPath).c_str(), Native(target).c_str(), AllowUnprivilegedCreate))
        return false;
    const DWORD attributes = GetFileAttributesW(Native(linkPath).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool MarkFile(const QString &path)
{
    const DWORD attributes = GetFileAttributesW(Native(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES
        && SetFileAttributesW(Native(path).c_str(), attributes | FILE_ATTRIBUTE_HIDDEN);
}

QString FileMark(const QString &path)
{
    const DWORD attributes = GetFileAttributesW(Native(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return QStringLiteral("<no file>");
    QString mark;
    if (attributes & FILE_ATTRIBUTE_HIDDEN)
        mark += QStringLiteral("hidden ");
    if (attributes & FILE_ATTRIBUTE_READONLY)
        mark += QStringLiteral("read-only ");
    if (attributes & FILE_ATTRIBUTE_SYSTEM)
        mark += QStringLiteral("system ");
    return mark.trimmed();
}

bool ClearArchiveMark(const QString &path)
{
    const DWORD attributes = GetFileAttributesW(Native(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    const DWORD cleared = attributes & ~(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NORMAL);
    return SetFileAttributesW(Native(path).c_str(), cleared ? cleared : FILE_ATTRIBUTE_NORMAL) && !HasArchiveMark(path);
}

bool HasArchiveMark(const QString &path)
{
    const DWORD attributes = GetFileAttributesW(Native(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_ARCHIVE);
}

std::optional<QString> SystemUserConfigBase()
{
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return QString();
    return QDir::fromNativeSeparators(QString::fromWCharArray(folder));
}

} // namespace PlatformFiles

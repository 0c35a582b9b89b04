#include "base/CodePage.h"
#include "base/TallimarError.h"
#include "base/files/LibraryFileName.h"

#include <QDir>
#include <optional>
#include <string>
#include <windows.h>

namespace
{

// The name in the ANSI code page, where converting it back gives the same name.
std::optional<QByteArray> AnsiName(const QString &name)
{
    const QByteArray bytes = ToCodePage(name, AnsiCodePage());
    if (FromCodePage(bytes, AnsiCodePage()) != name)
        return std::nullopt;
    return bytes;
}

QString ShortName(const QString &name)
{
    const std::wstring wide = name.toStdWString();
    const DWORD length = GetShortPathNameW(wide.c_str(), nullptr, 0);
    if (length == 0)
        return {};
    std::wstring shortName(length, L'\0');
    const DWORD written = GetShortPathNameW(wide.c_str(), shortName.data(), length);
    return written == 0 || written >= length ? QString() : QString::fromWCharArray(shortName.c_str(), int(written));
}

} // namespace

QByteArray LibraryFileName(const QString &path)
{
    const QString name = QDir::toNativeSeparators(path);
    if (const std::optional<QByteArray> ansi = AnsiName(name))
        return *ansi;
    const QString shortName = ShortName(name);
    if (const std::optional<QByteArray> ansi = shortName.isEmpty() ? std::nullopt : AnsiName(shortName))
        return *ansi;
    throw TallimarError(QStringLiteral("The name %1 cannot be written in the system's code page.").arg(name));
}

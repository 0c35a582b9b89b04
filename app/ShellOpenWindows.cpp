#include "app/ShellOpen.h"

#include <QDir>
#include <QString>
#include <QWidget>
#include <windows.h>

// After windows.h, whose types it uses.
#include <shellapi.h>

// The shell's "open" verb, owned by the window so that anything the shell shows stays in front of
// it; no parameters, no working folder, shown normally.
void ShellOpen(QWidget &owner, const QString &file)
{
    const HWND window = reinterpret_cast<HWND>(owner.winId());
    const QString path = QDir::toNativeSeparators(file);
    ShellExecuteW(window, L"open", reinterpret_cast<const wchar_t *>(path.utf16()), nullptr, nullptr, SW_SHOWNORMAL);
}

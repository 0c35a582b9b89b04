#include "base/files/SystemError.h"

#include <windows.h>

SystemErrorNumber LastSystemError()
{
    return static_cast<SystemErrorNumber>(GetLastError());
}

QString SystemErrorText(SystemErrorNumber errorNumber)
{
    wchar_t *buffer = nullptr;
    const DWORD length
        = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
            nullptr, static_cast<DWORD>(errorNumber), 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    QString text = length == 0 ? QString() : QString::fromWCharArray(buffer, static_cast<qsizetype>(length));
    LocalFree(buffer);
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

#include "base/SystemText.h"

#include <windows.h>

QString SystemErrorText(unsigned long errorCode)
{
    wchar_t *buffer = nullptr;
    const DWORD length
        = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
            nullptr, static_cast<DWORD>(errorCode), 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    QString text = length == 0 ? QString() : QString::fromWCharArray(buffer, static_cast<qsizetype>(length));
    LocalFree(buffer);
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

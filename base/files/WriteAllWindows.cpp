#include "base/files/FileReplacement.h"
#include "base/files/WriteAll.h"

#include <algorithm>
#include <windows.h>

// WriteFile takes at most a DWORD at a time; a pipe may take less than it was given.
void WriteAll(NativeFile file, const QByteArray &bytes)
{
    const auto handle = reinterpret_cast<HANDLE>(file);
    const char *next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const DWORD portion = static_cast<DWORD>(std::min<qsizetype>(left, 1 << 30));
        DWORD written = 0;
        if (!WriteFile(handle, next, portion, &written, nullptr))
            throw StreamWriteError(static_cast<SystemErrorNumber>(GetLastError()));
        if (written == 0)
            throw StreamWriteError(ERROR_WRITE_FAULT);
        next += written;
        left -= written;
    }
}

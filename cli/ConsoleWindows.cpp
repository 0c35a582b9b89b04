#include "base/CodePage.h"
#include "base/files/FileReplacement.h"
#include "base/files/WriteAll.h"
#include "cli/Console.h"

#include <algorithm>
#include <windows.h>

namespace
{

HANDLE Handle(StandardStream stream)
{
    return GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

// A failed write to standard output is the run's failure; to standard error it is lost. The first
// write after a pipe's reader has gone fails with ERROR_BROKEN_PIPE, later ones with ERROR_NO_DATA.
void Failed(StandardStream stream, DWORD error)
{
    if (stream == StandardStream::Error)
        return;
    if (error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA)
        throw ClosedOutputError();
    throw OutputWriteError(static_cast<SystemErrorNumber>(error));
}

// The error of a write call that wrote nothing, though it may have said it succeeded.
DWORD WriteError(BOOL succeeded)
{
    return succeeded ? ERROR_WRITE_FAULT : GetLastError();
}

} // namespace

// Windows has no signal for a closed pipe: the write fails.
void KeepRunningWhenPipesClose() { }

// GetConsoleMode succeeds only for a console handle; a file or a pipe makes it fail.
bool IsTerminal(StandardStream stream)
{
    DWORD mode = 0;
    return GetConsoleMode(Handle(stream), &mode) != 0;
}

// A console takes UTF-16 through WriteConsoleW and shows it whatever its code page (936 or
// another); a file or pipe gets the console's output code page, which is what a console reading
// it back expects, or the ANSI code page where the program has no console.
void WriteText(StandardStream stream, const QString &text)
{
    const HANDLE handle = Handle(stream);
    if (!IsTerminal(stream)) {
        const UINT consoleCodePage = GetConsoleOutputCP();
        WriteBytes(stream, ToCodePage(text, consoleCodePage != 0 ? int(consoleCodePage) : AnsiCodePage()));
        return;
    }
    const auto *next = reinterpret_cast<const wchar_t *>(text.utf16());
    qsizetype left = text.size();
    while (left > 0) {
        const DWORD portion = static_cast<DWORD>(std::min<qsizetype>(left, 16 * 1024));
        DWORD written = 0;
        const BOOL succeeded = WriteConsoleW(handle, next, portion, &written, nullptr);
        if (!succeeded || written == 0)
            return Failed(stream, WriteError(succeeded));
        next += written;
        left -= written;
    }
}

// WriteFile on the standard handle: the C runtime's text mode is not involved.
void WriteBytes(StandardStream stream, const QByteArray &bytes)
{
    try {
        WriteAll(reinterpret_cast<NativeFile>(Handle(stream)), bytes);
    } catch (const StreamWriteError &error) {
        Failed(stream, static_cast<DWORD>(error.ErrorNumber()));
    }
}

#include "cli/Interruption.h"

#include <atomic>
#include <windows.h>

namespace
{

// The console's close gives the process about five seconds once its handler returns.
constexpr DWORD CloseGraceMs = 4500;

std::function<void()> StopAfterPage;
std::function<void()> StopAtOnce;
std::atomic<int> Requests { 0 };
// Set once the program has written what it keeps; the close handler waits for it.
HANDLE Handled = nullptr;

// The system calls this on a thread of its own for every console control event.
BOOL WINAPI OnConsoleControl(DWORD controlType)
{
    if (controlType != CTRL_C_EVENT && controlType != CTRL_BREAK_EVENT && controlType != CTRL_CLOSE_EVENT)
        return FALSE;
    if (Requests++ == 0)
        StopAfterPage();
    else
        StopAtOnce();
    // Returning from the close event ends the process: the output is written first.
    if (controlType == CTRL_CLOSE_EVENT)
        WaitForSingleObject(Handled, CloseGraceMs);
    return TRUE;
}

} // namespace

void WatchInterruptions(std::function<void()> stopAfterPage, std::function<void()> stopAtOnce)
{
    StopAfterPage = std::move(stopAfterPage);
    StopAtOnce = std::move(stopAtOnce);
    Handled = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // A program started with "start /b" (a new process group) inherits Ctrl+C ignored; the user who
    // presses it means this run, so its normal processing is restored first.
    SetConsoleCtrlHandler(nullptr, FALSE);
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

void InterruptionHandled()
{
    if (Handled)
        SetEvent(Handled);
}

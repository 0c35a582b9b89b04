#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// When a wait of the duration begun at `now` ends: the clock's last point where the sum would pass
// it, so that no pause, however long, ends at once.
std::chrono::steady_clock::time_point WaitEnd(
    std::chrono::steady_clock::time_point now, std::chrono::milliseconds duration);

// A request to stop a scan after the page in flight, set by its front end (Ctrl+C, a window's stop
// button) from any thread. The scan asks it before each page, and its pauses and retry waits end
// as soon as it is set.
class StopRequest
{
public:
    void Request();
    bool Requested() const;
    // Waits the time, or less once a stop is requested; false when cut short.
    bool Wait(std::chrono::milliseconds duration) const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    bool m_requested = false;
};

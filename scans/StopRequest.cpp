#include "scans/StopRequest.h"

void StopRequest::Request()
{
    {
        const std::lock_guard lock(m_mutex);
        m_requested = true;
    }
    m_changed.notify_all();
}

bool StopRequest::Requested() const
{
    const std::lock_guard lock(m_mutex);
    return m_requested;
}

std::chrono::steady_clock::time_point WaitEnd(
    std::chrono::steady_clock::time_point now, std::chrono::milliseconds duration)
{
    using Clock = std::chrono::steady_clock;
    const auto room = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::time_point::max() - now);
    return duration < room ? now + duration : Clock::time_point::max();
}

bool StopRequest::Wait(std::chrono::milliseconds duration) const
{
    const auto until = WaitEnd(std::chrono::steady_clock::now(), duration);
    std::unique_lock lock(m_mutex);
    if (until == std::chrono::steady_clock::time_point::max()) {
        m_changed.wait(lock, [this] { return m_requested; });
        return false;
    }
    return !m_changed.wait_until(lock, until, [this] { return m_requested; });
}

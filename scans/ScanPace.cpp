#include "scans/ScanPace.h"

#include <utility>

ScanPace::ScanPace(Clock clock)
    : m_clock(std::move(clock))
{
}

void ScanPace::Begin(qint64 pagesDone, qint64 pageTotal)
{
    m_begin = m_clock();
    m_pagesAtBegin = m_pagesDone = pagesDone;
    m_pageTotal = pageTotal;
}

void ScanPace::PageDone(qint64 pagesDone)
{
    if (m_pagesDone == m_pagesAtBegin)
        m_firstPageDone = m_clock();
    m_pagesDone = pagesDone;
}

double ScanPace::Percent() const
{
    return m_pageTotal > 0 ? 100.0 * double(m_pagesDone) / double(m_pageTotal) : 0.0;
}

std::chrono::seconds ScanPace::Elapsed() const
{
    return std::chrono::duration_cast<std::chrono::seconds>(m_clock() - m_begin);
}

// A page is counted done before its pause, so the pace is taken from the first page done on: every
// page after it has had both its fetch and the pause before it. In seconds of floating point: the
// clock's nanoseconds times a million pages would overflow.
std::optional<std::chrono::seconds> ScanPace::TimeLeft() const
{
    const qint64 pacedPages = m_pagesDone - m_pagesAtBegin - 1;
    if (pacedPages <= 0)
        return std::nullopt;
    const double pacedSeconds = std::chrono::duration<double>(m_clock() - m_firstPageDone).count();
    return std::chrono::seconds(qint64(pacedSeconds * double(m_pageTotal - m_pagesDone) / double(pacedPages)));
}

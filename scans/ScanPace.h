#pragma once

#include <QtGlobal>
#include <chrono>
#include <functional>
#include <optional>

// The figures of a scan's progress: pages done of all, time taken and time left, as both the
// terminal's line and a window's bar show them.
class ScanPace
{
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit ScanPace(Clock clock);

    void Begin(qint64 pagesDone, qint64 pageTotal);
    void PageDone(qint64 pagesDone);

    qint64 PagesDone() const { return m_pagesDone; }
    qint64 PageTotal() const { return m_pageTotal; }
    double Percent() const;
    std::chrono::seconds Elapsed() const;
    // This run's pace applied to the pages still to come; nothing until two pages are done.
    std::optional<std::chrono::seconds> TimeLeft() const;

private:
    Clock m_clock;
    std::chrono::steady_clock::time_point m_begin;
    std::chrono::steady_clock::time_point m_firstPageDone;
    qint64 m_pagesAtBegin = 0;
    qint64 m_pagesDone = 0;
    qint64 m_pageTotal = 0;
};

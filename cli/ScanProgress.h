#pragma once

#include "scans/ScanObserver.h"
#include "scans/ScanPace.h"

#include <QString>
#include <chrono>
#include <functional>

// The progress of a range scan on standard error: on a terminal one line rewritten in place after
// every page (pages done of the total, percent, entries kept, time taken, time left); elsewhere a
// plain line now and then, with no carriage return; nothing when quiet. Messages written
// meanwhile (retries, notes) go on lines of their own, after the program's name. A scan whose end
// is not known beforehand (follow, until the numbers stop being issued) is shown open-ended: pages
// done, entries kept and time taken, with no total, percent or time left.
class ScanProgress : public ScanObserver
{
public:
    enum class Style { TerminalLine, PlainLines, Quiet };
    enum class Extent { Known, OpenEnded };
    using Clock = ScanPace::Clock;

    ScanProgress(
        Style style, std::function<void(const QString &)> writeError, Clock clock, Extent extent = Extent::Known);

    void Begin(qint64 pagesDone, qint64 pageTotal, qint64 kept) override;
    void PageDone(qint64 pagesDone, qint64 kept) override;
    // A message of its own line, also when quiet.
    void Message(const QString &text) override;
    // The scan has ended, in whichever way: the terminal line is left as it stands.
    void End();

    // "page 120/6000 (2.0%), 31 kept, 0:02:03 elapsed, 1:38:12 left"; open-ended "page 120, 31 kept,
    // 0:02:03 elapsed".
    QString Summary() const;

private:
    void ShowLine();
    void ClearLine();

    int Tenth(qint64 pagesDone) const;

    Style m_style;
    Extent m_extent;
    std::function<void(const QString &)> m_writeError;
    Clock m_clock;
    ScanPace m_pace;
    std::chrono::steady_clock::time_point m_lastPlainLine;
    qint64 m_pageTotal = 0;
    qint64 m_kept = 0;
    int m_lastPlainTenth = 0;
    // The terminal columns of the line last shown.
    qsizetype m_lineWidth = 0;
};

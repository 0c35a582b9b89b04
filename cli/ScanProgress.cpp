#include "cli/ScanProgress.h"

#include <QCoreApplication>
#include <algorithm>
#include <iterator>
#include <utility>

namespace
{

// The texts of the progress in the user's language (tallimar-cli_*.ts).
struct Text {
    Q_DECLARE_TR_FUNCTIONS(ScanProgress)
};

// A plain line at every tenth of the scan, and at least this often in between.
constexpr std::chrono::seconds PlainLineInterval(60);

QString Duration(qint64 seconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// The columns a terminal gives the text: two for each wide character (Chinese, full-width forms),
// as Unicode's East Asian Width has them, so that a translated line is covered and cleared whole.
qsizetype TerminalColumns(const QString &text)
{
    static constexpr std::pair<char32_t, char32_t> WideRanges[] = { { 0x1100, 0x115F }, { 0x2E80, 0x303E },
        { 0x3041, 0x33FF }, { 0x3400, 0x4DBF }, { 0x4E00, 0x9FFF }, { 0xA000, 0xA4CF }, { 0xAC00, 0xD7A3 },
        { 0xF900, 0xFAFF }, { 0xFE30, 0xFE4F }, { 0xFF00, 0xFF60 }, { 0xFFE0, 0xFFE6 }, { 0x20000, 0x3FFFD } };
    qsizetype columns = 0;
    for (const char32_t character : text.toUcs4()) {
        const bool wide = std::any_of(std::begin(WideRanges), std::end(WideRanges),
            [character](const auto &range) { return character >= range.first && character <= range.second; });
        columns += wide ? 2 : 1;
    }
    return columns;
}

QString Duration(std::chrono::seconds duration)
{
    return Duration(qint64(duration.count()));
}

} // namespace

ScanProgress::ScanProgress(Style style, std::function<void(const QString &)> writeError, Clock clock, Extent extent)
    : m_style(style)
    , m_extent(extent)
    , m_writeError(std::move(writeError))
    , m_clock(clock)
    , m_pace(std::move(clock))
{
}

void ScanProgress::Begin(qint64 pagesDone, qint64 pageTotal, qint64 kept)
{
    m_pace.Begin(pagesDone, pageTotal);
    m_lastPlainLine = m_clock();
    m_pageTotal = pageTotal;
    m_kept = kept;
    m_lastPlainTenth = Tenth(pagesDone);
    // A log shows where the scan begins, also where a resumed one goes on.
    if (m_style == Style::TerminalLine)
        ShowLine();
    else if (m_style == Style::PlainLines)
        m_writeError(QStringLiteral("tallimar-cli: ") + Summary() + u'\n');
}

void ScanProgress::PageDone(qint64 pagesDone, qint64 kept)
{
    m_pace.PageDone(pagesDone);
    m_kept = kept;
    if (m_style == Style::TerminalLine) {
        ShowLine();
        return;
    }
    if (m_style == Style::Quiet)
        return;
    const int tenth = Tenth(pagesDone);
    const auto now = m_clock();
    if (tenth > m_lastPlainTenth || now - m_lastPlainLine >= PlainLineInterval) {
        m_lastPlainTenth = tenth;
        m_lastPlainLine = now;
        m_writeError(QStringLiteral("tallimar-cli: ") + Summary() + u'\n');
    }
}

void ScanProgress::Message(const QString &text)
{
    ClearLine();
    m_writeError(QStringLiteral("tallimar-cli: ") + text + u'\n');
    if (m_style == Style::TerminalLine && m_pageTotal > 0)
        ShowLine();
}

void ScanProgress::End()
{
    if (m_style == Style::TerminalLine && m_lineWidth > 0)
        m_writeError(QStringLiteral("\n"));
    m_lineWidth = 0;
    m_pageTotal = 0;
}

// An open-ended scan has no tenths: its plain lines come at the interval alone.
int ScanProgress::Tenth(qint64 pagesDone) const
{
    return m_extent == Extent::OpenEnded || m_pageTotal <= 0 ? 0 : int(pagesDone * 10 / m_pageTotal);
}

QString ScanProgress::Summary() const
{
    if (m_extent == Extent::OpenEnded)
        return Text::tr("page %1, %2 kept, %3 elapsed")
            .arg(m_pace.PagesDone())
            .arg(m_kept)
            .arg(Duration(m_pace.Elapsed()));
    const std::optional<std::chrono::seconds> left = m_pace.TimeLeft();
    return Text::tr("page %1/%2 (%3%), %4 kept, %5 elapsed, %6 left")
        .arg(m_pace.PagesDone())
        .arg(m_pace.PageTotal())
        .arg(m_pace.Percent(), 0, 'f', 1)
        .arg(m_kept)
        .arg(Duration(m_pace.Elapsed()), left ? Duration(*left) : QStringLiteral("-:--:--"));
}

// The line is drawn over the last one from its start; blanks cover what a longer one left.
void ScanProgress::ShowLine()
{
    const QString line = Summary();
    const qsizetype columns = TerminalColumns(line);
    m_writeError(u'\r' + line + QString(std::max<qsizetype>(0, m_lineWidth - columns), u' '));
    m_lineWidth = columns;
}

void ScanProgress::ClearLine()
{
    if (m_style != Style::TerminalLine || m_lineWidth == 0)
        return;
    m_writeError(u'\r' + QString(m_lineWidth, u' ') + u'\r');
    m_lineWidth = 0;
}

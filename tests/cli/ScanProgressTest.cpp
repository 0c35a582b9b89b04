#include "cli/ScanProgress.h"

#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTranslator>
#include <gtest/gtest.h>

namespace
{

using namespace std::chrono_literals;

class ScanProgressTest : public ::testing::Test
{
protected:
    ScanProgress Make(ScanProgress::Style style)
    {
        return { style, [this](const QString &text) { written += text; }, [this] { return now; } };
    }

    QString written;
    std::chrono::steady_clock::time_point now {};
};

// On a terminal the one line is drawn again over itself after every page; a message clears it,
// takes a line of its own, and the progress line comes back below it. The time left is known from
// the second page on, at the pace of the pages since the first.
TEST_F(ScanProgressTest, TerminalLineIsRewrittenInPlace)
{
    ScanProgress progress = Make(ScanProgress::Style::TerminalLine);
    progress.Begin(0, 6000, 0);
    now += 2s;
    progress.PageDone(1, 1);
    now += 2s;
    progress.PageDone(2, 1);
    const QString third = progress.Summary();
    EXPECT_EQ(third, QStringLiteral("page 2/6000 (0.0%), 1 kept, 0:00:04 elapsed, 3:19:56 left"));
    progress.Message(QStringLiteral("retrying"));
    progress.End();

    const QString first = QStringLiteral("page 0/6000 (0.0%), 0 kept, 0:00:00 elapsed, -:--:-- left");
    const QString second = QStringLiteral("page 1/6000 (0.0%), 1 kept, 0:00:02 elapsed, -:--:-- left");
    EXPECT_EQ(written,
        u'\r' + first + u'\r' + second + u'\r' + third + u'\r' + QString(third.size(), u' ')
            + QStringLiteral("\rtallimar-cli: retrying\n\r") + third + u'\n');
}

// The progress line in Chinese, whose characters take two columns each on a terminal.
class ChineseProgress : public QTranslator
{
public:
    QString translate(
        const char *context, const char * /*sourceText*/, const char * /*disambiguation*/, int /*n*/) const override
    {
        return qstrcmp(context, "ScanProgress") == 0
            ? QStringLiteral("第 %1/%2 页（%3%），保留 %4 条，已用 %5，剩余 %6")
            : QString();
    }
    bool isEmpty() const override { return false; }
};

// A translated line is cleared over every column it took, wide characters counted twice, so that
// no part of it stays before a message.
TEST_F(ScanProgressTest, TranslatedLineIsClearedWhole)
{
    int argc = 1;
    char name[] = "ScanProgressTest";
    char *argv[] = { name, nullptr };
    const QCoreApplication application(argc, argv);
    ChineseProgress translator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    ScanProgress progress = Make(ScanProgress::Style::TerminalLine);
    progress.Begin(0, 10, 0);
    const QString line = QStringLiteral("第 0/10 页（0.0%），保留 0 条，已用 0:00:00，剩余 -:--:--");
    ASSERT_EQ(progress.Summary(), line);
    progress.Message(QStringLiteral("retrying"));
    // 14 of its characters are wide.
    EXPECT_EQ(written,
        u'\r' + line + u'\r' + QString(line.size() + 14, u' ') + QStringLiteral("\rtallimar-cli: retrying\n\r") + line);
}

// A file or pipe gets a whole line at the start, at every tenth of the scan and at least once a
// minute, never a carriage return; a resumed scan counts the pages of earlier runs and times only its own.
TEST_F(ScanProgressTest, PlainLinesNowAndThen)
{
    ScanProgress progress = Make(ScanProgress::Style::PlainLines);
    progress.Begin(40, 100, 7);
    for (int page = 41; page <= 100; ++page) {
        now += page == 45 ? 90s : 1s;
        progress.PageDone(page, 7);
    }
    progress.End();
    EXPECT_FALSE(written.contains(u'\r'));
    const QStringList lines = written.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 8) << written.toStdString();
    EXPECT_EQ(lines.at(0), QStringLiteral("tallimar-cli: page 40/100 (40.0%), 7 kept, 0:00:00 elapsed, -:--:-- left"));
    EXPECT_EQ(lines.at(1), QStringLiteral("tallimar-cli: page 45/100 (45.0%), 7 kept, 0:01:34 elapsed, 0:21:18 left"));
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("tallimar-cli: page 50/100 (50.0%)")));
    EXPECT_EQ(
        lines.last(), QStringLiteral("tallimar-cli: page 100/100 (100.0%), 7 kept, 0:02:29 elapsed, 0:00:00 left"));
}

TEST_F(ScanProgressTest, QuietShowsMessagesOnly)
{
    ScanProgress progress = Make(ScanProgress::Style::Quiet);
    progress.Begin(0, 10, 0);
    for (int page = 1; page <= 10; ++page)
        progress.PageDone(page, page);
    progress.Message(QStringLiteral("retrying"));
    progress.End();
    EXPECT_EQ(written, QStringLiteral("tallimar-cli: retrying\n"));
}

// A scan of a million pages at a page every second: the pace times the pages left is far beyond
// what the clock's nanoseconds hold.
TEST_F(ScanProgressTest, TimeLeftOfALongScan)
{
    ScanProgress progress = Make(ScanProgress::Style::Quiet);
    progress.Begin(0, 1000000, 0);
    now += 1s;
    progress.PageDone(1, 0);
    now += 19999s;
    progress.PageDone(20000, 5000);
    EXPECT_EQ(
        progress.Summary(), QStringLiteral("page 20000/1000000 (2.0%), 5000 kept, 5:33:20 elapsed, 272:13:20 left"));
}

// A scan whose end is not known (follow) names no total, percent or time left, on a terminal as
// in a log, and its plain lines come once a minute, not at tenths of a total it does not have.
TEST_F(ScanProgressTest, OpenEndedScanClaimsNoTotal)
{
    ScanProgress terminal(
        ScanProgress::Style::TerminalLine, [this](const QString &text) { written += text; }, [this] { return now; },
        ScanProgress::Extent::OpenEnded);
    terminal.Begin(0, 999969, 0);
    now += 3s;
    terminal.PageDone(1, 1);
    EXPECT_EQ(terminal.Summary(), QStringLiteral("page 1, 1 kept, 0:00:03 elapsed"));
    terminal.End();
    EXPECT_FALSE(written.contains(u'%')) << written.toStdString();
    EXPECT_FALSE(written.contains(QStringLiteral("999969"))) << written.toStdString();

    written.clear();
    ScanProgress plain(
        ScanProgress::Style::PlainLines, [this](const QString &text) { written += text; }, [this] { return now; },
        ScanProgress::Extent::OpenEnded);
    plain.Begin(0, 10, 0);
    for (int page = 1; page <= 10; ++page)
        plain.PageDone(page, 0);
    EXPECT_EQ(written, QStringLiteral("tallimar-cli: page 0, 0 kept, 0:00:00 elapsed\n"));
    now += 60s;
    plain.PageDone(11, 0);
    EXPECT_TRUE(written.endsWith(QStringLiteral("tallimar-cli: page 11, 0 kept, 0:01:00 elapsed\n")))
        << written.toStdString();
}

} // namespace

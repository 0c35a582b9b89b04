#include "scans/FollowScan.h"

#include "scans/ScanJournal.h"
#include "support/QtPrinters.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// After FIXED + 999999 the year's numbers go on under the next fixed value: its trailing digits
// counted up, carrying as decimal digits do.
TEST(FollowScanTest, ContinuingFixedValueCountsItsDigitsUp)
{
    const std::pair<const char *, const char *> rows[] = {
        { "2013SR0", "2013SR1" },
        { "2013SR9", "2013SR10" },
        { "2013SR09", "2013SR10" },
        { "2013SR199", "2013SR200" },
        { "2013SR", "2013SR1" },
        { "", "1" },
    };
    for (const auto &[fixed, continuing] : rows)
        EXPECT_EQ(ContinuingFixedValue(QString::fromUtf8(fixed)), QString::fromUtf8(continuing)) << fixed;
}

TEST(FollowScanTest, BoundsEndAtTheLastNumberFixedForms)
{
    EXPECT_EQ(FollowBounds(31).PageCount(), 999999 - 31 + 1);
    EXPECT_EQ(FollowBounds(999999).PageCount(), 1);
    EXPECT_EQ(FollowBounds(1000000).PageCount(), 0);
}

// --from N and --gap K, and a first run's number in the window: decimal, from least to 999999.
TEST(FollowScanTest, FollowNumberIsARunningNumberFixedForms)
{
    struct Row {
        const char *text;
        qint32 least;
        std::optional<qint32> number;
    };
    const Row rows[] = {
        { "0", 0, 0 },
        { "999999", 0, 999999 },
        { "1000000", 0, std::nullopt },
        { "-1", 0, std::nullopt },
        { "0", 1, std::nullopt },
        { "12a", 0, std::nullopt },
        { "", 0, std::nullopt },
    };
    for (const Row &row : rows)
        EXPECT_EQ(FollowNumber(QString::fromUtf8(row.text), row.least), row.number) << row.text << " " << row.least;
}

// The start of a follow: a resumed journal's first, else the number given, else after the last
// listed one, else the first run's number; the register is asked only when it decides.
TEST(FollowScanTest, StartIsTheFirstSourceThatSaysOne)
{
    QTemporaryDir dir;
    const QString journal = dir.filePath(QStringLiteral("follow.journal"));
    ASSERT_TRUE(TestFiles::Write(journal, JournalHeader({ QStringLiteral("2013SR0"), FollowBounds(17), {} })));
    const QString missing = dir.filePath(QStringLiteral("none.journal"));
    struct Row {
        const char *name;
        FollowStartChoice choice;
        std::optional<qint32> recorded;
        std::optional<qint32> start;
        bool recordedAsked;
    };
    const Row rows[] = {
        { "a resumed journal before all", { journal, 5, 9 }, 31, 17, false },
        { "no journal to resume: the number given", { missing, 5, 9 }, 31, 5, false },
        { "the number given before the register's", { std::nullopt, 5, 9 }, 31, 5, false },
        { "the register's before a first run's", { std::nullopt, std::nullopt, 9 }, 31, 31, true },
        { "a first run's where the register saw none", { std::nullopt, std::nullopt, 9 }, std::nullopt, 9, true },
        { "none at all", {}, std::nullopt, std::nullopt, true },
    };
    for (const Row &row : rows) {
        bool asked = false;
        EXPECT_EQ(FollowStart(row.choice,
                      [&] {
                          asked = true;
                          return row.recorded;
                      }),
            row.start)
            << row.name;
        EXPECT_EQ(asked, row.recordedAsked) << row.name;
    }
}

} // namespace

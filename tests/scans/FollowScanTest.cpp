#include "scans/FollowScan.h"

#include "support/QtPrinters.h"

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

} // namespace

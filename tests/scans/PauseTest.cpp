#include "scans/Pause.h"

#include <gtest/gtest.h>
#include <set>

namespace
{

using namespace std::chrono_literals;

// The draw decides where between the bounds a pause falls; it never falls outside them, even for a
// draw that oversteps.
TEST(PauseTest, DrawnPauseStaysWithinItsBounds)
{
    struct Case {
        const char *name;
        quint64 drawn;
        std::chrono::milliseconds pause;
    };
    const Case cases[] = {
        { "least", 0, 1000ms },
        { "between", 777, 1777ms },
        { "most", 2000, 3000ms },
        { "past the most", 99999, 3000ms },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        quint64 bound = 0;
        const Pause pause(1000ms, 3000ms, [&](quint64 asked) {
            bound = asked;
            return row.drawn;
        });
        EXPECT_EQ(pause.Next(), row.pause);
        EXPECT_EQ(bound, 2000U);
    }
}

// The system's own draw: every pause within the bounds, and not one beat.
TEST(PauseTest, SystemDrawVariesWithinTheBounds)
{
    const Pause pause(1000ms, 3000ms);
    std::set<qint64> seen;
    for (int page = 0; page < 200; ++page) {
        const std::chrono::milliseconds next = pause.Next();
        ASSERT_GE(next, 1000ms);
        ASSERT_LE(next, 3000ms);
        seen.insert(next.count());
    }
    EXPECT_GT(seen.size(), 100U);
    EXPECT_EQ(Pause(1500ms).Next(), 1500ms);
    EXPECT_FALSE(Pause(1500ms).Varies());
}

} // namespace

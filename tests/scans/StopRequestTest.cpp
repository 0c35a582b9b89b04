#include "scans/StopRequest.h"

#include <QThread>
#include <gtest/gtest.h>
#include <thread>

namespace
{

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A wait ends at its time, or at the clock's last point where the sum would pass it: a pause of
// centuries is a pause until stopped, never none.
TEST(StopRequestTest, WaitEndSaturates)
{
    const Clock::time_point now = Clock::time_point() + 1000h;
    struct Case {
        const char *name;
        std::chrono::milliseconds duration;
        Clock::time_point end;
    };
    const Case cases[] = {
        { "a second", 1s, now + 1s },
        { "a day", 24h, now + 24h },
        { "none", 0ms, now },
        { "ten billion seconds", std::chrono::milliseconds(10000000000000), Clock::time_point::max() },
        { "the longest", std::chrono::milliseconds::max(), Clock::time_point::max() },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(WaitEnd(now, row.duration), row.end);
    }
}

// A wait of ten billion seconds lasts until a stop is requested, from another thread, and says it
// was cut short; once requested, a stop cuts every later wait short at once.
TEST(StopRequestTest, HugeWaitLastsUntilStopped)
{
    StopRequest stop;
    EXPECT_TRUE(stop.Wait(0ms));
    std::thread stopper([&stop] {
        QThread::msleep(200);
        stop.Request();
    });
    EXPECT_FALSE(stop.Wait(std::chrono::milliseconds(10000000000000)));
    stopper.join();
    EXPECT_TRUE(stop.Requested());
    EXPECT_FALSE(stop.Wait(24h));
}

} // namespace

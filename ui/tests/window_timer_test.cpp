/*
 * Checks CWindowTimer under a CManualClock by advancing the time and reading what the callbacks
 * recorded. The clock is declared first in each test, because a timer picks its clock when Start
 * is called.
 */
#include "ui/window_timer.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(ManualClockTest, FiresTheTimersThatFallDueInTheirOrder) {
    CManualClock clock;
    std::string fired;
    CWindowTimer second(1000, true, [&] { fired += "s"; });
    CWindowTimer flash(700, false, [&] { fired += "f"; });
    CWindowTimer hold(500, false, [&] { fired += "h"; });
    second.Start();
    flash.Start();
    hold.Start();
    hold.Stop();

    clock.Advance(400);
    flash.Start(); // restarted: due at 1100 now
    EXPECT_EQ(fired, "");
    // Ends at 2999, one short of the third second; the zero step that follows must fire nothing.
    clock.Advance(2599);
    EXPECT_EQ(fired, "sfs"); // at 1000, 1100 and 2000; the next second falls due at 3000
    clock.Advance(0);
    EXPECT_EQ(fired, "sfs");
    clock.Advance(1);
    EXPECT_EQ(fired, "sfss");
}

TEST(ManualClockTest, ATimerMayStopItselfOrAnotherWhenItFires) {
    CManualClock clock;
    int seconds = 0;
    CWindowTimer flash(300, false, [] {});
    CWindowTimer second(1000, true, [&] {
        ++seconds;
        flash.Stop();
    });
    second.Start();
    clock.Advance(999);
    flash.Start(); // due at 1299, stopped at 1000
    // Ends at 5999, so the seconds fire at 1000 to 5000.
    clock.Advance(5000);
    EXPECT_EQ(seconds, 5);
    second.Stop();
    clock.Advance(5000);
    EXPECT_EQ(seconds, 5);
}

} // namespace

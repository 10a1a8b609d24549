/*
 * Checks the conversion of Unix seconds to calendar fields and the clocks that use it: one moved
 * by hand, one that follows a world's unscaled time, and the system clock that RealTime falls back
 * to. The installed clock is held by Services rather than by a test, so the test that installs one
 * removes it again.
 */
#include "engine/core/RealTimeClock.h"

#include "engine/core/Services.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <memory>

namespace Engine {
namespace {

TEST(DateTimeFromUnixSeconds, ReadsCalendarDatesAcrossLeapYearsAndBeforeTheEpoch) {
    struct Case {
        long long seconds;
        LocalDateTime expected;
    };
    // The case of -1 needs rounding down: plain integer division cuts towards zero and would put
    // it on the first day of 1970.
    for (const Case c : {
             Case{0, {1970, 1, 1, 0, 0, 0}},
             Case{951782400, {2000, 2, 29, 0, 0, 0}},          // a leap day of a century leap year
             Case{1709251199, {2024, 2, 29, 23, 59, 59}},      // the last second of a leap day
             Case{1735689600 - 1, {2024, 12, 31, 23, 59, 59}},  // the last second of a leap year
             Case{-1, {1969, 12, 31, 23, 59, 59}},
         }) {
        EXPECT_EQ(DateTimeFromUnixSeconds(c.seconds), c.expected) << c.seconds;
    }
}

TEST(LocalDateTime, WritesItselfWithFixedWidthFields) {
    EXPECT_EQ((LocalDateTime{2024, 3, 7, 9, 5, 1}).ToString(), "2024-03-07 09:05:01");
}

TEST(ManualRealTimeClock, MovesOnlyWhenToldAndShiftsLocalTimeByItsOffset) {
    ManualRealTimeClock clock(ManualRealTimeClock::DefaultStart + 0.75, 2 * 3600);
    EXPECT_DOUBLE_EQ(clock.Now(), ManualRealTimeClock::DefaultStart + 0.75);
    EXPECT_EQ(clock.LocalNow(), (LocalDateTime{2024, 1, 1, 2, 0, 0})) << "the fraction is dropped, the offset added";

    // The fractions add up, 0.75 + 86400.5 = 86401.25, so local time moves on by one day and one
    // second.
    clock.Advance(86400.5);
    EXPECT_DOUBLE_EQ(clock.Now(), ManualRealTimeClock::DefaultStart + 86401.25);
    EXPECT_EQ(clock.LocalNow(), (LocalDateTime{2024, 1, 2, 2, 0, 1}));

    clock.Set(0.0);
    EXPECT_EQ(clock.LocalNow(), (LocalDateTime{1970, 1, 1, 2, 0, 0})) << "set goes back as well as forwards";
}

TEST(FrameRealTimeClock, RunsWithTheWorldsUnscaledClockFromItsStart) {
    World world;
    const FrameRealTimeClock clock(world, 1000.0, 3600);
    EXPECT_DOUBLE_EQ(clock.Now(), 1000.0);
    world.SetTimeScale(0.0f);
    world.RunFor(2.0f);
    EXPECT_NEAR(clock.Now(), 1002.0, 1e-4) << "real time ignores the time scale";
    // 1000 at the start, 2 elapsed and 3600 of offset make 4602 seconds, which is 1 hour, 16
    // minutes and 42 seconds.
    EXPECT_EQ(clock.LocalNow(), (LocalDateTime{1970, 1, 1, 1, 16, 42}));
}

TEST(RealTime, IsTheInstalledClockElseTheSystemOne) {
    // Clears any clock installed earlier, so that the first half really reads the system one.
    Services::Remove<RealTimeClock>();
    const double before = SystemRealTimeClock().Now();
    EXPECT_GE(RealTime().Now(), before);
    EXPECT_GT(RealTime().LocalNow().year, 2000);

    Services::Set<RealTimeClock>(std::make_unique<ManualRealTimeClock>(1234.0));
    EXPECT_DOUBLE_EQ(RealTime().Now(), 1234.0);
    Services::Remove<RealTimeClock>();
}

} // namespace
} // namespace Engine

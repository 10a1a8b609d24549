/*
 * Checks the two texts of the energy meter: the countdown in minutes and seconds, and the energy
 * against its maximum.
 */
#include "economy/MeterTexts.h"

#include <gtest/gtest.h>

namespace Main::Scripts::UserInterface {
namespace {

TEST(MeterTexts, TheCountdownHasTwoDigitMinutesAtLeastAndTwoDigitSeconds) {
    EXPECT_EQ(CountdownText(900), "15:00");
    EXPECT_EQ(CountdownText(599), "09:59");
    EXPECT_EQ(CountdownText(600), "10:00");
    EXPECT_EQ(CountdownText(5), "00:05");
    EXPECT_EQ(CountdownText(0), "00:00");
    // 6000 s is 100 minutes, so the minutes grow to three digits; below zero the time reads as 0.
    EXPECT_EQ(CountdownText(6000), "100:00");
    EXPECT_EQ(CountdownText(-3), "00:00");
}

TEST(MeterTexts, TheEnergyTextIsCurrentOverMaximum) {
    EXPECT_EQ(EnergyText(70, 70), "70/70");
    EXPECT_EQ(EnergyText(5, 72), "5/72");
}

} // namespace
} // namespace Main::Scripts::UserInterface

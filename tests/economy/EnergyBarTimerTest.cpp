/*
 * Checks the countdown to the next energy, both while the scene runs and for time spent away.
 * Tests save the energy and the seconds left before `Open`, because the timer starts from them,
 * then step time or call `RemoveSecondsOutOfFocus`. At zero the timer adds 10 energy, up to the
 * tank, and starts again from 900 s; a full meter holds it still. Between saves the stored seconds
 * lag behind the live ones.
 */
#include "economy/EnergyBarTimer.h"
#include "economy/GameEconomy.h"
#include "engine/ui/Text.h"
#include "shell/GlobalSettings.h"
#include "shell/PlayerPrefKeys.h"
#include "tests/economy/CurrencyTestScene.h"

#include <gtest/gtest.h>

namespace Main::Scripts::UserInterface {
namespace {

using Kiln::Economy::GameEconomy;

class EnergyBarTimerTest : public EconomyTest::CurrencyScene {
protected:
    [[nodiscard]] EnergyBarTimer& Timer() const { return *world.FindObjectOfType<EnergyBarTimer>(); }
    [[nodiscard]] std::string CountdownText() const { return Timer().timerTMP->GetText(); }
};

TEST_F(EnergyBarTimerTest, OnFirstLaunchAFullMeterShowsFullAndKeepsAFifteenMinuteCountdown) {
    Open();
    RunFor(5.0f);
    EXPECT_EQ(EnergyText(), "70/70");
    EXPECT_EQ(Timer().Seconds(), 900);
    EXPECT_EQ(CountdownText(), "FULL");
    EXPECT_TRUE(Timer().fullParent->ActiveSelf());
    EXPECT_FALSE(Timer().counterParent->ActiveSelf());
    EXPECT_EQ(Timer().energyAmountTMP->GetText(), "+10");
}

TEST_F(EnergyBarTimerTest, TheCountdownTicksEverySecondSavesEveryTenAndRegeneratesAtZero) {
    GameEconomy::SetCurrentEnergy(40);
    PlayerPrefKeys::SetEBTimerSeconds(12);
    Open();
    // The count starts with the timer.
    EXPECT_EQ(Timer().Seconds(), 11);
    EXPECT_EQ(CountdownText(), "00:11");
    EXPECT_TRUE(Timer().counterParent->ActiveSelf());
    // The tick to 10 is a multiple of ten and is saved. Five more reach 5 without a save, so the
    // store still says 10; the rest reach 0, add 10 to the 40 and restart at 900.
    RunFor(1.0f);
    EXPECT_EQ(Timer().Seconds(), 10);
    EXPECT_EQ(PlayerPrefKeys::EBTimerSeconds(), 10);
    RunFor(5.0f);
    EXPECT_EQ(PlayerPrefKeys::EBTimerSeconds(), 10);
    EXPECT_EQ(EnergyText(), "40/70");
    RunFor(5.1f);
    EXPECT_EQ(EnergyText(), "50/70");
    EXPECT_EQ(Timer().Seconds(), 900);
    EXPECT_EQ(CountdownText(), "15:00");
    EXPECT_EQ(PlayerPrefKeys::EBTimerSeconds(), 900);
}

TEST_F(EnergyBarTimerTest, RegenerationFillsTheTankAndThenTheCountdownStandsStill) {
    GameEconomy::SetCurrentEnergy(65);
    PlayerPrefKeys::SetEBTimerSeconds(2);
    Open();
    // Opening takes the count from 2 to 1 and the next tick to 0, where 65 + 10 is cut to 70. The
    // tank is then full, so three more seconds take nothing off 900.
    RunFor(1.5f);
    EXPECT_EQ(EnergyText(), "70/70");
    RunFor(3.0f);
    EXPECT_EQ(CountdownText(), "FULL");
    EXPECT_EQ(Timer().Seconds(), 900);
    EXPECT_TRUE(Timer().fullParent->ActiveSelf());
}

TEST_F(EnergyBarTimerTest, SpendingFromAFullMeterStartsTheCountdown) {
    PlayerPrefKeys::SetEBTimerSeconds(300);
    Open();
    Bar().SpendEnergy();
    RunFor(2.5f);
    EXPECT_TRUE(Timer().counterParent->ActiveSelf());
    EXPECT_LT(Timer().Seconds(), 300);
}

TEST_F(EnergyBarTimerTest, OutOfFocusTheCountdownStandsStillAndIsSaved) {
    GameEconomy::SetCurrentEnergy(30);
    PlayerPrefKeys::SetEBTimerSeconds(500);
    Open();
    RunFor(3.0f);
    const int before = Timer().Seconds();
    world.NotifyFocus(false);
    // Opening at 500 and running 3 s leaves about 496, which the save at every tenth second would
    // miss; losing focus must store it exactly.
    EXPECT_EQ(PlayerPrefKeys::EBTimerSeconds(), before);
    RunFor(5.0f);
    EXPECT_EQ(Timer().Seconds(), before);
    world.NotifyFocus(true);
    RunFor(2.0f);
    EXPECT_LT(Timer().Seconds(), before);
}

struct CatchUpCase {
    int saved;
    int energy;
    int away;
    int energyAfter;
    int secondsAfter;
};

class CatchUpTest : public EnergyBarTimerTest, public ::testing::WithParamInterface<CatchUpCase> {};

TEST_P(CatchUpTest, RegeneratesOncePerFullStepAndShortensTheSavedCountdownByTheRest) {
    const CatchUpCase& example = GetParam();
    GameEconomy::SetCurrentEnergy(example.energy);
    PlayerPrefKeys::SetEBTimerSeconds(example.saved);
    Open();
    // Works from the saved seconds, not the live count, which `Open` has already ticked down by
    // one: no time away gives 100 again, not 99. For 2000000000 s the whole steps leave 200 s,
    // more than the 100 saved, so the countdown ends and restarts at a full 900 without carrying
    // the extra 100.
    Timer().RemoveSecondsOutOfFocus(example.away);
    EXPECT_EQ(GameEconomy::CurrentEnergy(), example.energyAfter);
    EXPECT_EQ(Timer().Seconds(), example.secondsAfter);
    EXPECT_EQ(PlayerPrefKeys::EBTimerSeconds(), example.secondsAfter);
}

INSTANTIATE_TEST_SUITE_P(
    EnergyBarTimer, CatchUpTest,
    ::testing::Values(CatchUpCase{100, 40, 950, 50, 50},      // one step away, 50 s left
                      CatchUpCase{100, 40, 1000, 60, 900},    // one step away and one as the countdown ends
                      CatchUpCase{300, 0, 7200, 70, 300},     // eight steps, never beyond the tank
                      CatchUpCase{900, 65, 900, 70, 900},     // a step that would overflow the tank stops at it
                      CatchUpCase{100, 40, 0, 40, 100},       // no time away
                      CatchUpCase{100, 40, -3600, 40, 100},   // a clock set back counts as no time away
                      CatchUpCase{100, 40, 2000000000, 70, 900}));  // years away

TEST_F(EnergyBarTimerTest, ARegenerationTimeOfZeroFromRemoteTuningNeitherHangsNorDivides) {
    const int regen = GlobalSettings::GlobalSettings::Current().EnergyRegenTimeSeconds;
    GlobalSettings::GlobalSettings::Current().EnergyRegenTimeSeconds = 0;
    GameEconomy::SetCurrentEnergy(10);
    Open();
    // With a step of 0 s, dividing the time away by it or looping over it would crash or never
    // end. Some energy must still come, and the countdown must stay at 1 or more.
    Timer().RemoveSecondsOutOfFocus(5000);
    RunFor(2.0f);
    EXPECT_GT(GameEconomy::CurrentEnergy(), 10);
    EXPECT_GE(Timer().Seconds(), 1);
    GlobalSettings::GlobalSettings::Current().EnergyRegenTimeSeconds = regen;
}

} // namespace
} // namespace Main::Scripts::UserInterface

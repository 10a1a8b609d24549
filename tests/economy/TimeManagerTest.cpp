/*
 * Checks how time away from the game is measured and paid out as energy and countdown progress.
 * The usual path is to seed the stored values, open a scene, lose focus, move the clock, regain
 * focus, and read the energy, the shown timer and the reported spans. Values meant for a starting
 * scene must be stored before Open. Advance moves the clock that dates are taken from, while
 * RunFor plays frames and leaves that clock alone.
 */
#include "economy/TimeManager.h"

#include "economy/EnergyBarTimer.h"
#include "economy/GameEconomy.h"
#include "shell/PlayerPrefKeys.h"
#include "tests/economy/CurrencyTestScene.h"
#include "tests/support/RecordingPreferenceStore.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace Main::Scripts::Managers {
namespace {

using Kiln::Economy::GameEconomy;
using UserInterface::EnergyBarTimer;

// A run of the game: the focus-time keeper kept alive across scene loads,
// and scenes with the currency display opened on it.
class TimeManagerTest : public EconomyTest::CurrencyScene {
protected:
    TimeManagerTest() {
        // The keeper exists and is listened to before a scene opens, so the span found at the
        // first start also reaches spans.
        keeper = &world.CreateObject("TimeManager").AddComponent<TimeManager>();
        awayListened = keeper->OnSecondsAway.Subscribe([this](int seconds) { spans.push_back(seconds); });
    }

    // The moment `seconds` before the clock's now, as the store keeps it.
    [[nodiscard]] std::string SecondsAgo(double seconds) const {
        return Engine::DateTimeFromUnixSeconds(static_cast<long long>(clock->Now() - seconds)).ToString();
    }
    // Needs a scene with the timer in it to be open. The timer is looked up at each call, not kept
    // from an earlier scene.
    [[nodiscard]] EnergyBarTimer& Timer() const { return *world.FindObjectOfType<EnergyBarTimer>(); }

    TimeManager* keeper = nullptr;
    std::vector<int> spans;
    // Declared after spans and so destroyed before it, since the listener writes into spans.
    Engine::Subscription awayListened;
};

// The numbers fit a step of 10 energy for each 900 seconds: 7200 seconds are 8 steps, or 80
// energy, which stops at the cap of 70. No seconds are left over, so the countdown stays at 300.
TEST_F(TimeManagerTest, TimeSinceTheGameWasClosedRegeneratesWhenTheFirstSceneStarts) {
    TimeManager::SetLastFocusTime(SecondsAgo(7200));
    PlayerPrefKeys::SetEBTimerSeconds(300);
    GameEconomy::SetCurrentEnergy(0);
    Open();
    EXPECT_EQ(EnergyText(), "70/70");
    EXPECT_EQ(Timer().Seconds(), 300);
    EXPECT_DOUBLE_EQ(keeper->TotalSecondsPassedOutFocus, 7200.0);
    EXPECT_EQ(spans, std::vector<int>{7200});
    EXPECT_TRUE(log.Contains("--- passed seconds: 7200"));
}

// The 1000 seconds hold one step of 900, which lifts 40 to 50, and leave 100. Those use up the
// countdown of 100, which adds 10 more and restarts it from 900, already one second down at 899.
TEST_F(TimeManagerTest, ASpanAwayCountsOnceEvenWhenTheNextSceneStartsItsOwnTimer) {
    TimeManager::SetLastFocusTime(SecondsAgo(1000));
    PlayerPrefKeys::SetEBTimerSeconds(100);
    GameEconomy::SetCurrentEnergy(40);
    Open();
    EXPECT_EQ(GameEconomy::CurrentEnergy(), 60);
    EXPECT_EQ(Timer().Seconds(), 899);

    Open();
    EXPECT_EQ(GameEconomy::CurrentEnergy(), 60);
    EXPECT_EQ(Timer().Seconds(), 899);
}

TEST_F(TimeManagerTest, FocusRegainedCatchesUpTheShownTimerFromWhereItStoodAtTheLoss) {
    GameEconomy::SetCurrentEnergy(40);
    PlayerPrefKeys::SetEBTimerSeconds(100);
    Open();
    RunFor(2.0f);
    world.NotifyFocus(false);
    const int atLoss = Timer().Seconds();
    // This is one step of 900 seconds, worth 10 energy, and 50 seconds to take off the countdown.
    clock->Advance(950.0);
    world.NotifyFocus(true);
    EXPECT_EQ(GameEconomy::CurrentEnergy(), 50);
    EXPECT_EQ(Timer().Seconds(), atLoss - 50);
    EXPECT_EQ(spans.back(), 950);

    Open();
    EXPECT_EQ(GameEconomy::CurrentEnergy(), 50);
}

// The new focus moment and the energy the span earned are one write: a
// kill between them would lose the span, or count it again at the next start.
TEST_F(TimeManagerTest, TheMomentAndTheEnergyItEarnedLandTogether) {
    TestSupport::RecordingPreferenceStore& store = TestSupport::InstallRecordingStore();
    GameEconomy::SetCurrentEnergy(40);
    PlayerPrefKeys::SetEBTimerSeconds(100);
    Open();
    world.NotifyFocus(false);
    clock->Advance(2000.0);
    // Drops the writes made by the opening and the focus loss, so the check sees those of the
    // regained focus.
    store.ForgetBatches();
    world.NotifyFocus(true);
    EXPECT_EQ(GameEconomy::CurrentEnergy(), 70) << "two steps away, one more as the countdown runs out";
    EXPECT_TRUE(store.LandedTogether({"LastFocusTime", "CurrentEnergy", "EBTimerSeconds"}));
}

TEST_F(TimeManagerTest, EveryCountdownTakesItsOwnShareOfASpanOnce) {
    Open();
    world.NotifyFocus(false);
    clock->Advance(400.0);
    world.NotifyFocus(true);
    EXPECT_EQ(keeper->TakeSecondsAway(TimeManager::AwayTimer::DailyReward), 400);
    EXPECT_EQ(keeper->TakeSecondsAway(TimeManager::AwayTimer::DailyReward), 0);
    // The energy timer on screen already applied its share.
    EXPECT_EQ(keeper->TakeSecondsAway(TimeManager::AwayTimer::Energy), 0);
}

TEST_F(TimeManagerTest, AClockSetBackCountsAsNoTimeAway) {
    GameEconomy::SetCurrentEnergy(40);
    PlayerPrefKeys::SetEBTimerSeconds(500);
    Open();
    world.NotifyFocus(false);
    const int atLoss = Timer().Seconds();
    clock->Advance(-3600.0);
    world.NotifyFocus(true);
    EXPECT_DOUBLE_EQ(keeper->TotalSecondsPassedOutFocus, 0.0);
    EXPECT_EQ(Timer().Seconds(), atLoss);
    EXPECT_EQ(GameEconomy::CurrentEnergy(), 40);
}

// A damaged or hand-edited moment is no date: it must not turn into years
// away (and a full tank), whatever its parts would wrap round to.
TEST_F(TimeManagerTest, AStoredMomentThatIsNoDateCountsAsNoTimeAwayWithAWarning) {
    Open();
    for (const char* stored : {"yesterday at noon", "32769-01-01 00:00:00", "2024-257-01 00:00:00"}) {
        SCOPED_TRACE(stored);
        spans.clear();
        GameEconomy::SetCurrentEnergy(40);
        // Hides the fixture's log with a fresh one, so a warning about an earlier text cannot pass
        // for this one.
        const Engine::LogCapture log;
        world.NotifyFocus(false);
        // Losing focus stores the current moment, so the damaged text has to be written after the
        // loss and before the focus returns.
        TimeManager::SetLastFocusTime(stored);
        world.NotifyFocus(true);
        EXPECT_DOUBLE_EQ(keeper->TotalSecondsPassedOutFocus, 0.0);
        EXPECT_EQ(spans, std::vector<int>{0});
        EXPECT_EQ(GameEconomy::CurrentEnergy(), 40);
        EXPECT_TRUE(log.Contains("\"LastFocusTime\" holds \"" + std::string(stored) + "\"", Engine::LogLevel::Warning));
    }
}

TEST_F(TimeManagerTest, LosingFocusStoresAndLogsTheMoment) {
    Open();
    world.NotifyFocus(false);
    EXPECT_EQ(TimeManager::LastFocusTime(), "2024-01-01 00:00:00");
    EXPECT_TRUE(log.Contains("focus lost date: 2024-01-01 00:00:00"));
    clock->Advance(65.0);
    world.NotifyFocus(true);
    EXPECT_TRUE(log.Contains("focus gained date: 2024-01-01 00:01:05 --- passed seconds: 65"));
}

TEST_F(TimeManagerTest, InFocusTheStoredMomentFollowsTheClockSoAKilledGameLosesLittle) {
    Open();
    clock->Advance(30.0);
    // Just over ten seconds of frames are enough for a refresh. The text then reads 30 seconds,
    // not 40, because frames do not move the clock.
    RunFor(10.1f);
    EXPECT_EQ(TimeManager::LastFocusTime(), "2024-01-01 00:00:30");
    // Out of focus it keeps the moment of the loss.
    world.NotifyFocus(false);
    clock->Advance(30.0);
    RunFor(10.1f);
    EXPECT_EQ(TimeManager::LastFocusTime(), "2024-01-01 00:00:30");
}

TEST_F(TimeManagerTest, QuittingStoresTheMoment) {
    Open();
    clock->Advance(5.0);
    world.NotifyQuit();
    EXPECT_EQ(TimeManager::LastFocusTime(), "2024-01-01 00:00:05");
}

TEST_F(TimeManagerTest, TheKeeperOutlivesTheSceneLoads) {
    Open();
    Open();
    EXPECT_EQ(TimeManager::Instance(), keeper);
}

// The second span is one second to midnight plus the whole of 29 February, 1 + 86400. A backward
// span stays negative here; it becomes 0 when a regained focus is counted.
TEST(TimeManagerSpans, SecondsBetweenLocalTextsFollowTheCalendar) {
    EXPECT_EQ(TimeManager::SecondsBetween("2024-01-01 00:00:00", "2024-01-02 00:00:05"), std::optional<double>(86405.0));
    EXPECT_EQ(TimeManager::SecondsBetween("2024-02-28 23:59:59", "2024-03-01 00:00:00"), std::optional<double>(86401.0));
    EXPECT_EQ(TimeManager::SecondsBetween("2024-01-01 10:00:00", "2024-01-01 09:00:00"), std::optional<double>(-3600.0));
}

// Some parts would look valid if cut to a narrower integer: 257 wraps to 1 in eight bits, and
// 4294967296 wraps to 0 in 32. One unreadable text on either side is enough for no result.
TEST(TimeManagerSpans, TextsThatAreNoMomentCannotBeMeasured) {
    const std::string good = "2024-01-01 00:00:00";
    for (const char* bad : {"", "garbage", "2024-13-01 00:00:00", "2023-02-29 00:00:00", "2024-01-01 25:00:00",
                            "2024-01-01 00:00:00 tomorrow", "2024-257-01 00:00:00", "2024-01-257 00:00:00",
                            "32769-01-01 00:00:00", "-32768-01-01 00:00:00", "99999999999-01-01 00:00:00",
                            "2024-4294967297-01 00:00:00", "2024-01-01 4294967296:00:00", "2024-01-01 00:00:-1",
                            "+2024-01-01 00:00:00", "2024-01-01T00:00:00"}) {
        EXPECT_EQ(TimeManager::SecondsBetween(bad, good), std::nullopt) << bad;
        EXPECT_EQ(TimeManager::SecondsBetween(good, bad), std::nullopt) << bad;
    }
}

} // namespace
} // namespace Main::Scripts::Managers

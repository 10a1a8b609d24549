/*
 * Checks the countdown to the daily reward, the video that collects it, and how both survive a
 * restart or time spent out of focus. Saved preferences carry the state from one scene to the
 * next, so a test sets them first, calls OpenScene and reads the timer, the button and the
 * balance. Two kinds of time are kept apart: running frames moves the countdown, while advancing
 * the clock between losing and regaining focus makes the span that is taken off on return. The
 * energy timer shares those spans, and the last test runs both timers side by side.
 */
#include "rewards/DailyRewardButton.h"
#include "rewards/DailyRewardedTimer.h"

#include "ads/RewardedChoice.h"
#include "economy/EnergyBarTimer.h"
#include "economy/GameEconomy.h"
#include "economy/MoneyFormatter.h"
#include "economy/TimeManager.h"
#include "framework/BouncyButton.h"
#include "shell/GlobalSettings.h"
#include "shell/PlayerPrefKeys.h"
#include "tests/economy/CurrencyTestScene.h"
#include "tests/economy/RewardedTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace Main::Scripts::UserInterface {
namespace {

using Kiln::Economy::GameEconomy;
using Managers::TimeManager;

// A run of the game with the focus keeper and the ad manager kept alive,
// and scenes holding the currency display (with its energy timer) and the
// daily reward, which a test opens and opens again as the game would after
// a restart (the save is all that carries over).
class DailyRewardTest : public EconomyTest::CurrencyScene {
protected:
    // The keeper is created outside the scene builder, so opening the room again does not make a
    // second one.
    DailyRewardTest() { keeper = &world.CreateObject("TimeManager").AddComponent<TimeManager>(); }

    // Opens the scene; `dailyFirst` builds the daily reward before the
    // currency display and its energy timer instead of after them.
    void OpenScene(bool dailyFirst = false) {
        // The builder captures the flag by value because the world keeps it after this call has
        // returned.
        world.RegisterScene("Room", [this, dailyFirst](Engine::World& w) {
            Engine::Canvas& canvas = Engine::CreateCanvas(w, "Interface");
            auto& pooler = w.CreateObject("ObjectPooler").AddComponent<Kiln::Utilities::ObjectPooler>();
            // The previous scene's display is gone by now.
            display = nullptr;
            const auto daily = [&] {
                // The display pointer is read when this runs, so it is still null when the daily
                // reward is built first.
                button = &BuildDailyRewardButton(w, canvas.GetTransform(), {0.5f, 0.5f}, {0.0f, 0.0f}, display);
            };
            if (dailyFirst) daily();
            display = &Kiln::UI::Currency::BuildCurrencyDisplay(w, canvas.GetTransform(), pooler, nullptr);
            if (dailyFirst) {
                // The button was built without a display in this order and has to be given one
                // now.
                button->currency = display;
            } else {
                daily();
            }
        });
        world.LoadScene("Room");
        // One frame is run so that the timer starts, which already takes off a second: a saved 300
        // reads 299 after opening.
        world.Step();
    }

    [[nodiscard]] DailyRewardedTimer& Timer() const { return *button->_timer; }
    [[nodiscard]] std::string Label() const { return Timer().timerTMP->GetText(); }
    [[nodiscard]] bool Pressable() const { return button->btn->Interactable(); }
    [[nodiscard]] EnergyBarTimer& Energy() const { return *world.FindObjectOfType<EnergyBarTimer>(); }
    // Gives a past moment as text, in the form in which the last focus time is saved. Fractions of
    // a second are cut off.
    [[nodiscard]] std::string SecondsAgo(double seconds) const {
        return Engine::DateTimeFromUnixSeconds(static_cast<long long>(clock->Now() - seconds)).ToString();
    }
    // Taps the button where the player sees it.
    void TapButton() {
        ASSERT_TRUE(input.TapObject(button->btn->GetGameObject()));
        world.Step();
        world.Step();
    }
    // No frame is run in between, so a changed countdown comes from the span alone. A negative
    // value sets the clock back.
    void AwayFor(double seconds) {
        world.NotifyFocus(false);
        clock->Advance(seconds);
        world.NotifyFocus(true);
    }

    TimeManager* keeper = nullptr;
    DailyRewardButton* button = nullptr;
};

// Hours are not wrapped into days and may take three digits: 90061 is 25 * 3600 + 60 + 1, shown as
// 25h 01m 01s. Negative input reads as zero.
TEST(DailyRewardText, CountdownLabels) {
    const std::vector<std::pair<int, std::string>> cases = {
        {300, "00h 05m 00s"},   {299, "00h 04m 59s"},   {59, "00h 00m 59s"},    {0, "00h 00m 00s"},
        {3599, "00h 59m 59s"},  {3600, "01h 00m 00s"},  {35999, "09h 59m 59s"}, {36000, "10h 00m 00s"},
        {90061, "25h 01m 01s"}, {360000, "100h 00m 00s"}, {-5, "00h 00m 00s"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(DailyRewardedTimer::CountdownText(seconds), text) << seconds;
}

TEST_F(DailyRewardTest, AFirstStartCountsFiveMinutesSavingEveryTenSecondsUntilCollect) {
    OpenScene();
    // The first step is taken at once.
    EXPECT_EQ(Timer().Seconds(), 299);
    EXPECT_EQ(Label(), "00h 04m 59s");
    // The saved value trails the running one and still holds 300, as it is written only at every
    // tenth second.
    EXPECT_EQ(PlayerPrefKeys::DailyRewardSeconds(), 300);
    EXPECT_FALSE(Pressable());
    std::vector<int> saved;
    for (int second = 1; second <= 300; ++second) {
        RunFor(1.0f);
        const int stored = PlayerPrefKeys::DailyRewardSeconds();
        // Only changes are noted, so 300 seconds of play must leave 31 values, from 300 down to 0
        // in tens. A save at any other second would add an entry.
        if (saved.empty() || saved.back() != stored) saved.push_back(stored);
    }
    std::vector<int> everyTen;
    for (int left = 300; left >= 0; left -= 10) everyTen.push_back(left);
    EXPECT_EQ(saved, everyTen);
    EXPECT_TRUE(Timer().isCollectable);
    EXPECT_EQ(Label(), "COLLECT");
    EXPECT_EQ(button->rewardTMP->GetText(), "600");
}

TEST_F(DailyRewardTest, CountingTheButtonStaysShutEvenWithAVideoReady) {
    EconomyTest::RewardedAds ads{world};
    ads.service->videoAvailable = true;
    OpenScene();
    RunFor(3.0f);
    EXPECT_FALSE(Pressable());
    TapButton();
    // An available video must not open the button early; only a finished countdown may do that.
    EXPECT_EQ(ads.service->VideoShows(), 0);
}

TEST_F(DailyRewardTest, ACollectedVideoPaysOnceAndStartsAFreshCountdownAtOnce) {
    EconomyTest::RewardedAds ads{world};
    ads.service->videoAvailable = true;
    // A saved 0 opens the scene with the reward already waiting, which spares the test the full
    // countdown.
    PlayerPrefKeys::SetDailyRewardSeconds(0);
    OpenScene();
    RunFor(1.5f);
    ASSERT_TRUE(Timer().isCollectable);
    ASSERT_TRUE(Pressable());
    TapButton();
    EXPECT_EQ(ads.service->VideoShows(), 1);
    // The button shuts as soon as the video starts, so a second tap cannot ask for another while
    // it plays.
    EXPECT_FALSE(Pressable());
    ads.Finish();
    world.Step();
    EXPECT_EQ(GameEconomy::PlayerMoney(), 600);
    // Saved with the payment, before any ten-second save comes round.
    EXPECT_EQ(PlayerPrefKeys::DailyRewardSeconds(), 300);
    EXPECT_FALSE(Timer().isCollectable);
    // The new countdown may or may not have taken its first step in this frame, so both 299 and
    // 300 are accepted.
    EXPECT_GE(Timer().Seconds(), 299);
    RunFor(2.0f);
    EXPECT_EQ(MoneyText(), Kiln::Economy::MoneyFormatter::FormatMoney(600));
    EXPECT_FALSE(Pressable());

    // Killed before the next save: the next start counts on from the fresh count-down.
    OpenScene();
    EXPECT_FALSE(Timer().isCollectable);
    EXPECT_EQ(Timer().Seconds(), 299);
    EXPECT_EQ(GameEconomy::PlayerMoney(), 600);
}

TEST_F(DailyRewardTest, AFailedVideoPaysNothingAndLeavesTheRewardToCollect) {
    EconomyTest::RewardedAds ads{world};
    ads.service->videoAvailable = true;
    PlayerPrefKeys::SetDailyRewardSeconds(0);
    OpenScene();
    RunFor(1.5f);
    TapButton();
    ads.Skip();
    RunFor(1.5f);
    EXPECT_EQ(GameEconomy::PlayerMoney(), 0);
    EXPECT_TRUE(Timer().isCollectable);
    EXPECT_EQ(Label(), "COLLECT");
    EXPECT_TRUE(Pressable());
    TapButton();
    // The second tap has to start a new video, which shows that the skipped one used up nothing.
    EXPECT_EQ(ads.service->VideoShows(), 2);
    ads.Finish();
    RunFor(2.0f);
    EXPECT_EQ(GameEconomy::PlayerMoney(), 600);
}

// No advert support is created here, so the tap has nobody to answer it: the button stays shut and
// no money is paid.
TEST_F(DailyRewardTest, WithoutAnAdManagerATapOnlyShutsTheButton) {
    PlayerPrefKeys::SetDailyRewardSeconds(0);
    OpenScene();
    ASSERT_TRUE(Pressable());
    TapButton();
    RunFor(2.0f);
    EXPECT_FALSE(Pressable());
    EXPECT_EQ(GameEconomy::PlayerMoney(), 0);
}

TEST_F(DailyRewardTest, ARewardWhileTheDisplayCountsMoneyWaitsInsteadOfBeingLost) {
    EconomyTest::RewardedAds ads{world};
    ads.service->videoAvailable = true;
    GameEconomy::AdjustPlayerMoney(500);
    PlayerPrefKeys::SetDailyRewardSeconds(0);
    OpenScene();
    RunFor(1.5f);
    TapButton();
    display->SpendMoney(100, false);
    // This makes sure the reward really arrives while the display is busy. The sum must come to
    // 500 - 100 + 600 = 1000, both in the balance and on the label.
    ASSERT_TRUE(display->isMoneyCounting);
    ads.Finish();
    RunFor(4.0f);
    EXPECT_EQ(GameEconomy::PlayerMoney(), 1000);
    EXPECT_EQ(MoneyText(), Kiln::Economy::MoneyFormatter::FormatMoney(1000));
}

TEST_F(DailyRewardTest, TimeAwayShortensTheCountdownAndTenMinutesAwayMakeItCollectable) {
    PlayerPrefKeys::SetDailyRewardSeconds(200);
    TimeManager::SetLastFocusTime(SecondsAgo(150));
    OpenScene();
    // The 150 s away leave 50 of the saved 200. That 50 is saved at once, and the first step then
    // brings the running count to 49.
    EXPECT_EQ(Timer().Seconds(), 49);
    EXPECT_EQ(PlayerPrefKeys::DailyRewardSeconds(), 50);
    EXPECT_TRUE(log.Contains("focus gained"));

    RunFor(3.0f);
    // Far more time passes than is left, so the countdown has to stop at 0 and not run below it.
    AwayFor(600.0);
    EXPECT_TRUE(Timer().isCollectable);
    EXPECT_EQ(PlayerPrefKeys::DailyRewardSeconds(), 0);
    EXPECT_EQ(Label(), "COLLECT");
}

TEST_F(DailyRewardTest, OutOfFocusTheCountdownStandsStillAndTheSpanCountsOnReturn) {
    PlayerPrefKeys::SetDailyRewardSeconds(250);
    OpenScene();
    RunFor(5.0f);
    world.NotifyFocus(false);
    const int atLoss = Timer().Seconds();
    // Losing focus saves the exact second, even between two of the ten-second saves, so nothing
    // counted so far is lost.
    EXPECT_EQ(PlayerPrefKeys::DailyRewardSeconds(), atLoss);
    RunFor(20.0f);
    EXPECT_EQ(Timer().Seconds(), atLoss);
    clock->Advance(30.0);
    world.NotifyFocus(true);
    // Only the 30 s by which the clock was advanced are taken off; the 20 s of frames run out of
    // focus do not count.
    EXPECT_EQ(Timer().Seconds(), atLoss - 30);
}

TEST_F(DailyRewardTest, AClockSetBackNeverMakesTheRewardCollectableEarly) {
    PlayerPrefKeys::SetDailyRewardSeconds(120);
    OpenScene();
    RunFor(2.0f);
    const int before = Timer().Seconds();
    // The clock goes back a whole year, which makes the span away negative.
    AwayFor(-86400.0 * 365);
    EXPECT_EQ(Timer().Seconds(), before);
    EXPECT_FALSE(Timer().isCollectable);
    // However the span comes, a negative one counts as none, without wrapping round.
    Timer().RemovePassedSeconds(std::numeric_limits<int>::min());
    // Subtracting the smallest int from a positive count would overflow, so the negative span has
    // to be dropped before any arithmetic.
    EXPECT_EQ(Timer().Seconds(), before);
    EXPECT_FALSE(Timer().isCollectable);
}

// Too large a value is cut to the full 300 and reads 299 after the first step. One below zero is
// cut to 0, which makes the reward collectable, and the corrected 0 is saved.
TEST_F(DailyRewardTest, ASavedCountdownOutOfRangeIsCutIntoIt) {
    PlayerPrefKeys::SetDailyRewardSeconds(std::numeric_limits<int>::max());
    OpenScene();
    EXPECT_EQ(Timer().Seconds(), 299);
    PlayerPrefKeys::SetDailyRewardSeconds(-40);
    OpenScene();
    EXPECT_TRUE(Timer().isCollectable);
    EXPECT_EQ(PlayerPrefKeys::DailyRewardSeconds(), 0);
}

// Only the negative amount is replaced by 600; a saved 250 is used as it stands. No scene is
// needed, as the amount is read straight from the preferences.
TEST_F(DailyRewardTest, ANegativeSavedRewardPaysTheTunedAmountInstead) {
    PlayerPrefKeys::SetDailyReward(-1000000);
    EXPECT_EQ(DailyRewardButton::RewardAmount(), 600);
    PlayerPrefKeys::SetDailyReward(250);
    EXPECT_EQ(DailyRewardButton::RewardAmount(), 250);
}

// Each span away counts exactly once for each of the two count-downs,
// whichever of them the scene starts first, and never again in the next scene.
TEST_F(DailyRewardTest, ASpanAwayCountsOnceForEachTimerWhicheverStartsFirst) {
    for (const bool dailyFirst : {false, true}) {
        SCOPED_TRACE(dailyFirst ? "daily reward first" : "energy timer first");
        // Away from a scene with neither count-down.
        world.RegisterScene("Elsewhere", [](Engine::World&) {});
        // The room is left before the preferences are written, so that timers from the previous
        // round cannot disturb the new values.
        world.LoadScene("Elsewhere");
        world.Step();
        GameEconomy::SetCurrentEnergy(10);
        PlayerPrefKeys::SetEBTimerSeconds(500);
        PlayerPrefKeys::SetDailyRewardSeconds(280);
        world.NotifyFocus(false);
        clock->Advance(100.0);
        world.NotifyFocus(true);
        OpenScene(dailyFirst);
        // The span passed with no timer there to see it, so it has to be kept until the room
        // opens: 280 - 100 - 1 = 179, and for energy 500 - 100 - 1 = 399.
        EXPECT_EQ(Timer().Seconds(), 179);
        EXPECT_EQ(Energy().Seconds(), 399);

        AwayFor(50.0);
        EXPECT_EQ(Timer().Seconds(), 129);
        EXPECT_EQ(Energy().Seconds(), 349);

        OpenScene(dailyFirst);
        // Opening again may cost only the first step, from 129 to 128. Taking the 50 s span off a
        // second time would give 78.
        EXPECT_EQ(Timer().Seconds(), 128);
        EXPECT_EQ(Energy().Seconds(), 348);
    }
}

} // namespace
} // namespace Main::Scripts::UserInterface

// The daily reward on the room's screen, through the player's taps.
#include "tests/scenes/RoomFixture.h"

#include "economy/GameEconomy.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "framework/BouncyButton.h"
#include "rewards/DailyRewardButton.h"
#include "rewards/DailyRewardedTimer.h"
#include "shell/PlayerPrefKeys.h"

#include <gtest/gtest.h>

namespace Huedeck::Testing {
namespace {

using Main::Scripts::PlayerPrefKeys;
using Main::Scripts::UserInterface::DailyRewardButton;
using Main::Scripts::UserInterface::DailyRewardedTimer;

// Starts the room with a chosen number of seconds left on the daily reward, taps its button and
// checks coins, countdown and label. The seconds must be saved between Launch and OpenRoom,
// because the timer takes them up when the room opens. A ready reward pays after its video and
// starts again at 300; a counting one takes the tap and pays nothing.
class RoomDailyRewardTest : public RoomTest {
protected:
    [[nodiscard]] DailyRewardButton& Daily() { return *World().FindObjectOfType<DailyRewardButton>(); }
    [[nodiscard]] DailyRewardedTimer& Timer() { return *Daily()._timer.Get(); }
    bool TapDaily() {
        // False only if the button can't be tapped on screen; a tap the reward ignores still gives
        // true.
        if (!World().System<Engine::Input>().TapObject(Daily().btn->GetGameObject())) return false;
        RunFor(2.5 / 60.0);
        return true;
    }
};

TEST_F(RoomDailyRewardTest, AReadyRewardOnTheRoomScreenPaysItsCoinsAndCountsDownAgain) {
    Launch();
    PlayerPrefKeys::SetDailyRewardSeconds(0);
    // Gives the room stars to spend, so a tap that also reached an item would show in the count.
    SetStars(3);
    OpenRoom();
    EXPECT_TRUE(Timer().isCollectable);
    EXPECT_EQ(Timer().timerTMP->GetText(), DailyRewardedTimer::kCollectText);
    // Once a video can be shown the button takes the tap.
    RunFor(2.5);
    ASSERT_TRUE(TapDaily());
    RunFor(5.0);
    EXPECT_EQ(Kiln::Economy::GameEconomy::PlayerMoney(), 600);
    EXPECT_FALSE(Timer().isCollectable);
    // At most 5 s have passed since the restart at 300, so about 295 are left.
    EXPECT_GT(Timer().Seconds(), 290);
    EXPECT_EQ(PlayerPrefKeys::DailyRewardSeconds(), 300);
    // The tap went to the reward alone: no star left for the room.
    EXPECT_EQ(Stars(), 3);
}

TEST_F(RoomDailyRewardTest, ACountingRewardIgnoresTapsAndKeepsCountingInTheRoom) {
    Launch();
    PlayerPrefKeys::SetDailyRewardSeconds(120);
    OpenRoom();
    RunFor(2.5);
    EXPECT_TRUE(TapDaily()) << "the reward is not on screen";
    RunFor(3.0);
    EXPECT_EQ(Kiln::Economy::GameEconomy::PlayerMoney(), 0);
    EXPECT_FALSE(Timer().isCollectable);
    // The room has run for about 5.6 s, which brings 120 down to roughly 114.
    EXPECT_LE(Timer().Seconds(), 115);
    EXPECT_EQ(Timer().timerTMP->GetText(), DailyRewardedTimer::CountdownText(Timer().Seconds()));
}

} // namespace
} // namespace Huedeck::Testing

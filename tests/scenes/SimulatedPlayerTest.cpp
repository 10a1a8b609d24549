#include "tests/scenes/GameRunTest.h"

#include "economy/GameEconomy.h"
#include "engine/core/PreferenceStore.h"
#include "room/ItemType.h"
#include "shell/PlayerPrefKeys.h"
#include "shell/PrefKeyFormats.h"

#include <gtest/gtest.h>

namespace Huedeck::Testing {
namespace {

using Kiln::Economy::GameEconomy;
using Main::Scripts::PlayerPrefKeys;

constexpr int kCouch = static_cast<int>(Main::Scripts::Room::ItemType::Sofa);

class SimulatedPlayerTest : public GameRunTest {
protected:
    Sim::AutoPlayer& Start(bool collectDaily) {
        Launch();
        player = std::make_unique<Sim::AutoPlayer>(World(), Sim::MoveStrategy::Hint, 7);
        player->SetCollectDaily(collectDaily);
        game->Start();
        return *player;
    }

    std::unique_ptr<Sim::AutoPlayer> player;
};

TEST_F(SimulatedPlayerTest, FollowsTheTutorialFingersThroughTheFirstLevel) {
    Sim::AutoPlayer& simulated = Start(true);
    PlayUntil(simulated, 1, 120.0);
    ASSERT_EQ(simulated.Results().size(), 1u);
    EXPECT_TRUE(simulated.Results().front().won);
    // The one taught switch, as the tutorial shows it.
    EXPECT_EQ(simulated.Results().front().moves, 1);
    EXPECT_EQ(PlayerPrefKeys::IsFTUE(), 0);
    EXPECT_EQ(PlayerPrefKeys::IsRoomFTUE(), 1);
}

// Level 2 leads into the room: the player taps where the room tutorial's
// fingers point, the couch first and then the play button, and plays on.
TEST_F(SimulatedPlayerTest, FollowsTheRoomTutorialsFingersToTheCouchAndThePlayButton) {
    Sim::AutoPlayer& simulated = Start(false);
    PlayUntil(simulated, 3, 240.0);
    ASSERT_EQ(simulated.Results().size(), 3u);
    EXPECT_EQ(PlayerPrefKeys::IsRoomFTUE(), 0);
    EXPECT_EQ(Engine::Preferences().GetInt(Main::Scripts::PrefKeyFormats::ItemLevel(kCouch), 0), 1);
    // Only the couch took stars: the room's other items were locked meanwhile.
    for (int id = 0; id < 16; ++id) {
        if (id == kCouch) continue;
        EXPECT_EQ(Engine::Preferences().GetInt(Main::Scripts::PrefKeyFormats::ItemLevel(id), 0), 0) << "item " << id;
        EXPECT_FALSE(Engine::Preferences().HasKey(Main::Scripts::PrefKeyFormats::ItemRequiredStar(id))) << "item " << id;
    }
}

// Forty levels keep the daily reward's screens shown for more than its
// five minutes a few times over; its coins buy the power-ups.
TEST_F(SimulatedPlayerTest, CollectsTheDailyRewardAndSpendsItOnUndosAndHints) {
    Sim::AutoPlayer& simulated = Start(true);
    PlayUntil(simulated, 40, 3600.0);
    ASSERT_EQ(simulated.Results().size(), 40u);
    const Sim::AutoPlayer::Spending& spent = simulated.Spent();
    EXPECT_GE(spent.dailyCollections, 2);
    EXPECT_EQ(spent.coinsCollected, 600 * spent.dailyCollections);
    EXPECT_GT(spent.undosBought, 0);
    EXPECT_GT(spent.hintsBought, 0);
    EXPECT_LT(GameEconomy::PlayerMoney(), spent.coinsCollected);
    for (const Sim::LevelResult& result : simulated.Results()) EXPECT_TRUE(result.won) << result.level;
}

TEST_F(SimulatedPlayerTest, IgnoringTheDailyRewardEarnsAndSpendsNothing) {
    Sim::AutoPlayer& simulated = Start(false);
    PlayUntil(simulated, 30, 3600.0);
    EXPECT_EQ(simulated.Spent().dailyCollections, 0);
    EXPECT_EQ(simulated.Spent().undosBought + simulated.Spent().hintsBought, 0);
    EXPECT_EQ(GameEconomy::PlayerMoney(), 0);
}

} // namespace
} // namespace Huedeck::Testing

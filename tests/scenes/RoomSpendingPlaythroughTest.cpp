// A player who spends every star in the room at each visit: the furniture
// and the residents' outfits climb, the residents are unlocked with videos,
// and every star earned is in the balance, in an item or pending.
#include "tests/scenes/GameRunTest.h"

#include "economy/GameEconomy.h"
#include "engine/core/PreferenceStore.h"
#include "room/ItemStarLedger.h"
#include "shell/PlayerPrefKeys.h"
#include "shell/PrefKeyFormats.h"

#include <gtest/gtest.h>

namespace Huedeck::Testing {
namespace {

TEST_F(GameRunTest, SpendingEveryStarInTheRoomRaisesTheFurnitureAndKeepsEveryStar) {
    Launch();
    Sim::AutoPlayer player(World(), Sim::MoveStrategy::Hint, 5);
    player.SetSpendInRoom(true);
    game->Start();
    PlayUntil(player, 17, 30.0 * 60.0);
    ASSERT_EQ(player.Results().size(), 17u);

    int fromLevels = 0;
    for (const auto& result : player.Results()) fromLevels += result.stars;
    const long long paid = Main::Scripts::Room::SavedStarsPaidInto(game->Content().roomItems);
    const int balance = Kiln::Economy::GameEconomy::PlayerStar();
    const int pending = Engine::Preferences().GetInt("earned_star_count", 0);
    EXPECT_EQ(balance + paid + pending, fromLevels + player.BonusStars());
    // Spending brings the bonus prompts: the first at level 6, then every five levels; each claimed
    // bonus level is played without advancing the level and pays its three stars.
    ASSERT_GE(player.BonusResults().size(), 2u);
    EXPECT_EQ(player.BonusResults().front().level, 6);
    for (const auto& bonus : player.BonusResults()) EXPECT_EQ(bonus.stars, 3);
    EXPECT_EQ(player.BonusStars(), 3 * static_cast<int>(player.BonusResults().size()));
    EXPECT_GT(paid, fromLevels / 2) << "most stars went into the room";
    // Everything before the last level went into the room; its own stars are still on their way.
    EXPECT_EQ(balance + pending, player.Results().back().stars);
    int raised = 0;
    for (int id = 0; id < 9; ++id) {
        raised += Engine::Preferences().GetInt(Main::Scripts::PrefKeyFormats::ItemLevel(id), 0) > 0 ? 1 : 0;
    }
    EXPECT_GE(raised, 6) << "the cheapest items first, so the stars spread over the room";
    // Every video finishes headless: the residents' offers unlock them, and
    // their items, reached through their upgrade screens, take stars too.
    for (const int id : {0, 1, 2}) EXPECT_TRUE(Main::Scripts::PlayerPrefKeys::GetIsSimUnlocked(id)) << "resident " << id;
    int dressed = 0;
    for (int id = 9; id < 16; ++id) {
        dressed += Engine::Preferences().GetInt(Main::Scripts::PrefKeyFormats::ItemLevel(id), 0) > 0 ? 1 : 0;
    }
    EXPECT_GE(dressed, 2) << "the residents' cheapest items were bought";
}

} // namespace
} // namespace Huedeck::Testing

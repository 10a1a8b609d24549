#include "tests/scenes/GameRunTest.h"

#include "engine/core/Log.h"
#include "map/NodeSaveManager.h"
#include "shell/NodePrefKeys.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace Huedeck::Testing {
namespace {

using ProgressionMap::NodePrefKeys;
using ProgressionMap::NodeSaveManager;

// The best stars of each level won, by level.
std::map<int, int> BestStars(const std::vector<Sim::LevelResult>& results) {
    std::map<int, int> best;
    for (const Sim::LevelResult& result : results) {
        if (result.won) best[result.level] = std::max(best[result.level], result.stars);
    }
    return best;
}

class MapPlaythroughTest : public GameRunTest {
protected:
    MapPlaythroughTest() { progression = ProgressionMap::ProgressionType::Adventure; }

    // Plays `levels` level attempts; every node a won level stands for then
    // holds that level's best stars and the map has unlocked up to the next level.
    void PlayAndCheck(Sim::MoveStrategy strategy, std::size_t levels) {
        Launch();
        Sim::AutoPlayer player(World(), strategy, 5);
        const Engine::LogCapture log;
        game->Start();
        PlayUntil(player, levels, 60.0 * 60.0);
        ASSERT_EQ(player.Results().size(), levels);
        const std::map<int, int> best = BestStars(player.Results());
        int highest = 0;
        for (const auto& [level, stars] : best) {
            highest = std::max(highest, level);
            if (level > NodePrefKeys::LevelNodeCount) continue;
            EXPECT_EQ(NodeSaveManager::GetNodeStarCount(level - 1), stars) << "level " << level;
        }
        EXPECT_EQ(NodePrefKeys::LastUnlockedNode(), std::min(highest + 1, NodePrefKeys::LevelNodeCount));
        // From level 3 on the map opens after every win and the player taps the newest node.
        for (int level = 3; level <= std::min(highest, NodePrefKeys::LevelNodeCount - 1); ++level) {
            EXPECT_TRUE(log.Contains("Node Clicked " + std::to_string(level))) << level;
        }
    }
};

TEST_F(MapPlaythroughTest, FortyFiveLevelsOpenEveryNodeWithItsLevelsStars) {
    PlayAndCheck(Sim::MoveStrategy::Hint, 45);
    EXPECT_EQ(NodePrefKeys::LastUnlockedNode(), 40);
}

TEST_F(MapPlaythroughTest, APlayerWhoLosesAndWinsWithFewerStarsHasEachNodesBest) {
    PlayAndCheck(Sim::MoveStrategy::Random, 12);
}

} // namespace
} // namespace Huedeck::Testing

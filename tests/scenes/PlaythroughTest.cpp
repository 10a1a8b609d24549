#include "tests/scenes/GameRunTest.h"

#include "puzzle/LevelContent.h"
#include "puzzle/StarPanelHandler.h"
#include "scenes/Scenes.h"
#include "shell/GlobalSettings.h"
#include "shell/PlayerPrefKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Huedeck::Testing {
namespace {

using Main::Scripts::GamePlay::kRegularLevelCount;
using Main::Scripts::GamePlay::LevelData;
using Main::Scripts::PlayerPrefKeys;
using Main::Scripts::UserInterface::StarPanelHandler;
using Sim::LevelResult;

// The stars the rating table gives a level won with this many moves: the
// rating of the moves left, or, when the winning move used the last one,
// the rating it had before that move.
int ExpectedStars(const LevelResult& result) {
    LevelData thresholds;
    thresholds.maxStarCount = result.maxStarCount;
    thresholds.threeStarCount = result.threeStarCount;
    thresholds.twoStarCount = result.twoStarCount;
    thresholds.oneStarCount = result.oneStarCount;
    const int left = result.maxStarCount - result.moves;
    return StarPanelHandler::BandFor(left > 0 ? left : 1, thresholds).rating;
}

class PlaythroughTest : public GameRunTest {
protected:
    // Records the name of every scene loaded from now on.
    void WatchScenes() {
        watching = World().SceneLoaded.Subscribe([this](Engine::Scene& scene) { loaded.push_back(scene.Name()); });
    }

    std::vector<std::string> loaded;
    Engine::Subscription watching;
};

TEST_F(PlaythroughTest, EveryShippedLevelIsWonThroughTheTaps) {
    Launch();
    WatchScenes();
    Sim::AutoPlayer player(World(), Sim::MoveStrategy::Hint, 3);
    game->Start();
    PlayUntil(player, kRegularLevelCount, 60.0 * 60.0);
    ASSERT_EQ(player.Results().size(), static_cast<std::size_t>(kRegularLevelCount));

    const std::vector<LevelData>& levels = *game->Content().levels;
    for (std::size_t i = 0; i < player.Results().size(); ++i) {
        const LevelResult& result = player.Results()[i];
        SCOPED_TRACE("level " + std::to_string(result.level));
        EXPECT_TRUE(result.won);
        EXPECT_EQ(result.level, static_cast<int>(i) + 1);
        EXPECT_LE(result.moves, result.maxStarCount);
        EXPECT_EQ(result.stars, ExpectedStars(result));
        // Levels 1 to 49 play the assets in order; level 50 draws one of them.
        if (i + 1 < levels.size()) {
            EXPECT_EQ(result.asset, static_cast<int>(i));
            EXPECT_EQ(result.maxStarCount, levels[i].maxStarCount);
        }
    }
    EXPECT_EQ(PlayerPrefKeys::CurrentLevel(), kRegularLevelCount + 1);

    // Levels 1 and 2 run back to back; from level 2 on every win leads to the room first.
    std::vector<std::string> expected{Scenes::kSplash, Scenes::kGame, Scenes::kGame};
    for (int level = 3; level <= kRegularLevelCount; ++level) {
        expected.push_back(Scenes::kMeta);
        expected.push_back(Scenes::kGame);
    }
    EXPECT_EQ(loaded, expected);
}

TEST_F(PlaythroughTest, TheLastLevelAssetIsWonToo) {
    // Level 50 plays a random slot, so the last asset is put first to be sure of it.
    SetRemoteValues(R"({"LevelOrderV300": "49"})");
    Launch();
    Sim::AutoPlayer player(World(), Sim::MoveStrategy::Hint, 3);
    game->Start();
    PlayUntil(player, 1, 600.0);
    ASSERT_EQ(player.Results().size(), 1u);
    EXPECT_TRUE(player.Results().front().won);
    EXPECT_EQ(player.Results().front().asset, static_cast<int>(game->Content().levels->size()) - 1);
    EXPECT_EQ(player.Results().front().stars, ExpectedStars(player.Results().front()));
}

TEST_F(PlaythroughTest, RunningOutOfMovesFailsTheLevelAndPlaysItAgain) {
    Launch();
    PlayerPrefKeys::SetCurrentLevel(3);
    Sim::AutoPlayer player(World(), Sim::MoveStrategy::Wrong, 3);
    game->Start();
    PlayUntil(player, 1, 600.0);
    ASSERT_EQ(player.Results().size(), 1u);
    const LevelResult& lost = player.Results().front();
    EXPECT_FALSE(lost.won);
    EXPECT_EQ(lost.level, 3);
    EXPECT_EQ(lost.moves, lost.maxStarCount);

    WatchScenes();
    RunUntilScene(Scenes::kMeta, 2.0);
    EXPECT_EQ(loaded, std::vector<std::string>{Scenes::kGame});
    EXPECT_EQ(PlayerPrefKeys::CurrentLevel(), 3);
    int failures = 0;
    for (const auto& event : Analytics().Events()) {
        if (event.kind != Engine::AnalyticsEventKind::LevelFailed) continue;
        ++failures;
        EXPECT_EQ(event.level, 3);
        EXPECT_FALSE(event.params.has_value());
    }
    EXPECT_EQ(failures, 1);
}

} // namespace
} // namespace Huedeck::Testing

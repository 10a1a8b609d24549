// A kill leaves the save as it stood after some batch of writes (one write,
// or one transaction). The game is played through the map with every batch
// logged; then the save as each batch left it is checked, and the game is
// started again from the saves a kill around an unlock would leave: the map
// never loses a node's stars, never falls behind the level to play, and
// never shows a node's unlock twice.
#include "tests/scenes/MapSceneTestSupport.h"

#include "engine/core/Services.h"
#include "tests/support/RecordingPreferenceStore.h"
#include "tools/sim/lib/AutoPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Huedeck::Testing {
namespace {

using Value = Engine::PreferenceValue;
using Batch = Engine::PreferenceWrites;
using Save = std::map<std::string, Value>;

constexpr int kLevels = 8;
constexpr int kNodes = ProgressionMap::NodePrefKeys::LevelNodeCount;

std::string KeysOf(const Batch& batch) {
    std::string keys;
    for (const auto& entry : batch) {
        if (!keys.empty()) keys += ", ";
        keys += entry.first;
    }
    return keys;
}

int IntOf(const Save& save, const std::string& key, int fallback) {
    const auto found = save.find(key);
    const auto* value = found != save.end() ? std::get_if<std::int32_t>(&found->second) : nullptr;
    return value != nullptr ? *value : fallback;
}

// What the map keeps, as a save holds it.
struct MapProgress {
    int currentLevel = 1;
    int lastUnlocked = 1;
    int unlockShown = 0;
    std::array<int, kNodes> stars{};

    static MapProgress Of(const Save& save) {
        MapProgress progress{IntOf(save, "CurrentLevel", 1), IntOf(save, "LastUnlockedNode", 1), IntOf(save, "NodeUnlocked", 0), {}};
        for (int node = 0; node < kNodes; ++node) {
            progress.stars[static_cast<std::size_t>(node)] = IntOf(save, Main::Scripts::PrefKeyFormats::NodeStarCount(node), 0);
        }
        return progress;
    }
};

class MapKillTest : public MapSceneTest {
protected:
    // Plays the first levels through the map with the hint's moves, every batch logged.
    std::vector<Batch> PlayLogged() {
        GameOptions options;
        options.memorySave = true;
        options.headless = true;
        options.seed = 7;
        options.progression = ProgressionType::Adventure;
        game = std::make_unique<HuedeckGame>(options);
        TestSupport::RecordingPreferenceStore& store = TestSupport::InstallRecordingStore();
        Sim::AutoPlayer player(World(), Sim::MoveStrategy::Hint, 7);
        game->Start();
        const double end = World().Time().time + 60.0 * 60.0;
        while (player.Results().size() < kLevels && World().Time().time < end) {
            World().Step(Engine::FixedStep);
            player.Tick();
        }
        EXPECT_EQ(player.Results().size(), static_cast<std::size_t>(kLevels));
        for (const Sim::LevelResult& result : player.Results()) EXPECT_TRUE(result.won) << "level " << result.level;
        // Off the run before the game (and the store with it) goes.
        std::vector<Batch> batches = store.Landed();
        game.reset();
        return batches;
    }

    // Starts the game again on a save and opens the map as a won level does.
    void ResumeFrom(const Save& save) {
        game.reset();
        GameOptions options;
        options.memorySave = true;
        options.headless = true;
        options.seed = 7;
        options.progression = ProgressionType::Adventure;
        game = std::make_unique<HuedeckGame>(options);
        for (const auto& [key, value] : save) {
            if (const auto* number = std::get_if<std::int32_t>(&value)) {
                Engine::Preferences().SetInt(key, *number);
            } else {
                Engine::Preferences().SetString(key, std::get<std::string>(value));
            }
        }
        game->Start();
        RunUntilScene(Scenes::kGame);
        OpenMap();
    }
};

TEST_F(MapKillTest, NoWriteLeavesTheMapBehindItsLevelsOrShowsAnUnlockTwice) {
    const std::vector<Batch> batches = PlayLogged();
    ASSERT_FALSE(batches.empty());
    Save save;
    MapProgress before;
    // Where the save stood just before and just after each unlock was recorded as shown.
    std::vector<std::pair<Save, Save>> unlocks;
    for (std::size_t index = 0; index < batches.size(); ++index) {
        const Batch& batch = batches[index];
        const Save previous = save;
        for (const auto& [key, value] : batch) save[key] = value;
        if (batch.contains("NodeUnlocked")) unlocks.emplace_back(previous, save);
        const MapProgress now = MapProgress::Of(save);
        SCOPED_TRACE("killed after batch " + std::to_string(index) + " (" + KeysOf(batch) + ")");
        // Every level passed (all were won with stars) has its node's record.
        for (int node = 0; node < std::min(now.currentLevel - 1, kNodes); ++node) {
            ASSERT_GE(now.stars[static_cast<std::size_t>(node)], 1) << "node " << node << " at level " << now.currentLevel;
        }
        for (int node = 0; node < kNodes; ++node) {
            ASSERT_GE(now.stars[static_cast<std::size_t>(node)], before.stars[static_cast<std::size_t>(node)]) << "node " << node;
        }
        // The map reaches the level to play, and at most the one just won beyond it.
        ASSERT_GE(now.lastUnlocked, std::min(now.currentLevel, kNodes));
        ASSERT_LE(now.lastUnlocked, std::min(now.currentLevel + 1, kNodes));
        ASSERT_GE(now.lastUnlocked, before.lastUnlocked);
        ASSERT_GE(now.unlockShown, before.unlockShown);
        ASSERT_LE(now.unlockShown, now.lastUnlocked - 1);
        before = now;
    }
    // Level 3 is the first after which the map opens; from there each win unlocks a node.
    ASSERT_EQ(unlocks.size(), static_cast<std::size_t>(kLevels - 2));
    // A kill just before the unlock is recorded shows it at the next visit;
    // one just after (the animation under way) never shows it again.
    for (const auto& [justBefore, justAfter] : unlocks) {
        const int newest = MapProgress::Of(justAfter).unlockShown;
        SCOPED_TRACE("the unlock of node " + std::to_string(newest));
        ResumeFrom(justBefore);
        EXPECT_EQ(StateOf(newest), NodeState::Unlocked);
        ResumeFrom(justAfter);
        EXPECT_EQ(StateOf(newest), NodeState::InstantlyOpened);
        Run(3.0f);
        EXPECT_FALSE(AnyFigureWalks());
        EXPECT_EQ(Saved("NodeUnlocked"), newest);
    }
}

} // namespace
} // namespace Huedeck::Testing

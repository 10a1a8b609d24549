/*
 * Checks that star thresholds overwrite the levels by position and that the logged defaults can be
 * read back to restore them. The fixture and the component's levelDataList share one level vector,
 * so whatever the component changes is seen directly in levels. Give has to run before a test
 * expects any level to change.
 */
#include "shell/LevelSettingsRemote.h"

#include "puzzle/LevelStarThresholds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Main::Scripts::GamePlay::LevelData;
using Settings = LevelSettingsRemote::LevelDataSettings;
using Wrapper = LevelSettingsRemote::LevelDataSettingsWrapper;

// Fixes minMoveCount at 4, which the settings do not carry, so comparing whole levels also shows
// that this field was left alone.
LevelData Level(int maxStars, int three, int two, int one) {
    LevelData level;
    level.maxStarCount = maxStars;
    level.threeStarCount = three;
    level.twoStarCount = two;
    level.oneStarCount = one;
    level.minMoveCount = 4;
    return level;
}

class LevelSettingsRemoteTest : public ::testing::Test {
protected:
    // Hands the levels to the remote settings as the scene does.
    void Give(std::vector<LevelData> given) {
        levels = std::make_shared<std::vector<LevelData>>(std::move(given));
        remote.levelDataList = std::make_shared<Main::Scripts::GamePlay::LevelStarThresholds>(levels);
    }

    // Must be declared before remote, whose initialiser creates its object in this world.
    Engine::World world;
    LevelSettingsRemote& remote = world.CreateObject("levels").AddComponent<LevelSettingsRemote>();
    std::shared_ptr<std::vector<LevelData>> levels;
};

TEST_F(LevelSettingsRemoteTest, MoreEntriesThanLevelsChangeEveryLevelAndNothingElse) {
    Give({Level(10, 6, 4, 2)});
    // Each entry starts with levelNo, then the maximum and the three, two and one star counts. The
    // second entry has no level to go to and must be skipped.
    remote.SetLevelSettings({{{0, 20, 8, 12, 16}, {1, 30, 9, 13, 17}}});
    ASSERT_EQ(levels->size(), 1u);
    const LevelData expected = Level(20, 8, 12, 16);
    EXPECT_EQ(levels->front(), expected) << "only the four star fields change";
}

TEST_F(LevelSettingsRemoteTest, WithoutLevelsThereIsNothingToChange) {
    // Give was not called, so the list pointer is empty and the call has to return without
    // creating one.
    remote.SetLevelSettings({{{0, 20, 8, 12, 16}}});
    EXPECT_FALSE(remote.levelDataList);
}

TEST_F(LevelSettingsRemoteTest, DebugDefaultSettingsLogsADocumentThatRestoresTheLevels) {
    const std::vector<LevelData> original{Level(10, 6, 4, 2), Level(12, 7, 5, 3)};
    Give(original);
    const Engine::LogCapture log;
    remote.DebugDefaultSettings();
    ASSERT_EQ(log.Entries().size(), 1u);
    const Wrapper logged = Wrapper::FromJson(log.Entries().front().text);
    ASSERT_EQ(logged.levelDataSettingsList.size(), 2u);
    // The second level is logged as 1, so numbering starts at zero.
    EXPECT_EQ(nlohmann::json::parse(log.Entries().front().text)["levelDataSettingsList"][1]["levelNo"], 1);

    *levels = {Level(1, 1, 1, 1), Level(1, 1, 1, 1)};
    // The levels were just flattened to thresholds of 1, so only the logged values can bring the
    // originals back.
    remote.SetLevelSettings(logged);
    EXPECT_EQ(*levels, original);
}

} // namespace

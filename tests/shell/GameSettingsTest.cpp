/*
 * Checks static accessors that look up settings objects in the service registry and read or write
 * through to them. With nothing installed they answer null or false, and a write is dropped. Once
 * an object is installed, writes land in that same object and later reads see them.
 */
#include "shell/GameSettings.h"

#include "engine/core/Services.h"
#include "shell/GameConfigsSO.h"

#include <gtest/gtest.h>

namespace Kiln {
namespace {

class GameSettingsTest : public ::testing::Test {
protected:
    // The registry outlives a test, and the first test needs it to be empty, so both types are
    // removed even where only one was installed.
    ~GameSettingsTest() override {
        Engine::Services::Remove<GameSettingsSO>();
        Engine::Services::Remove<GameConfigsSO>();
    }
};

TEST_F(GameSettingsTest, WithoutTheAssetEverythingReadsAsNothing) {
    EXPECT_EQ(GameSettings::GameSettingsSo(), nullptr);
    EXPECT_EQ(GameSettings::SelectedSceneLoadSettings(), nullptr);
    EXPECT_FALSE(GameSettings::IsUsingLevelScene());
    GameSettings::SetSelectedSceneLoadSettings({});
    EXPECT_EQ(GameSettings::SelectedSceneLoadSettings(), nullptr) << "nothing to write through to";
    EXPECT_EQ(GameConfigsSO::GetGameConfigsSO(), nullptr);
}

TEST_F(GameSettingsTest, ReadsAndWritesThroughToTheInstalledAsset) {
    // The fields are the chosen scene settings, the level scene flag and the debug flag. An unset
    // optional is reported by the accessor as a null pointer.
    Engine::Services::Set(std::make_unique<GameSettingsSO>(GameSettingsSO{std::nullopt, true, false}));
    EXPECT_TRUE(GameSettings::IsUsingLevelScene());
    EXPECT_FALSE(GameSettings::GameSettingsSo()->IsDebugBuild);
    EXPECT_EQ(GameSettings::SelectedSceneLoadSettings(), nullptr) << "no scene list chosen yet";

    SceneManagement::SceneLoadSettingsSO scenes;
    scenes.levelSelectScene = SceneManagement::SceneReference("Scenes/Meta.scene");
    GameSettings::SetSelectedSceneLoadSettings(scenes);
    ASSERT_NE(GameSettings::SelectedSceneLoadSettings(), nullptr);
    // Read through the installed object rather than the accessor, to prove that the write reached
    // it.
    EXPECT_EQ(GameSettings::GameSettingsSo()->SelectedSceneLoadSettings->levelSelectScene.Name(), "Meta");
}

TEST_F(GameSettingsTest, ADebugBuildIsTheDefault) { EXPECT_TRUE(GameSettingsSO{}.IsDebugBuild); }

TEST_F(GameSettingsTest, ProductConfigurationIsFoundOnceInstalledAndCopiesWhole) {
    const GameConfigsSO configs{"Company", "TEAM42", "Huedeck", "com.example.huedeck", "1.2.0", 17, "AppIcon"};
    Engine::Services::Set(std::make_unique<GameConfigsSO>(configs));
    ASSERT_NE(GameConfigsSO::GetGameConfigsSO(), nullptr);
    const GameConfigsSO copy(*GameConfigsSO::GetGameConfigsSO());
    EXPECT_EQ(copy.productName, "Huedeck");
    EXPECT_EQ(copy.buildNo, 17);
    EXPECT_EQ(copy.icon, "AppIcon");
    EXPECT_EQ(copy.teamID, "TEAM42");
}

} // namespace
} // namespace Kiln

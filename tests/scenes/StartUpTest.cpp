/*
 * Starts the whole game and steps its world until the splash gives way to the puzzle scene, then
 * checks how long the splash held and which level was built. Remote values are set before Launch,
 * while preferences and replacement services go in between Launch and Start, so that they are in
 * place when the splash runs. RunUntilScene takes a limit in seconds, so the tests read the active
 * scene themselves to learn whether it was reached. A further step follows before the level or the
 * interface is looked at.
 */
#include "tests/scenes/GameRunTest.h"

#include "ads/RWManager.h"
#include "engine/input/Input.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/services/ScriptedRemoteConfigService.h"
#include "puzzle/LevelGenerator.h"
#include "puzzle/InGameUI.h"
#include "puzzle/StarPanelHandler.h"
#include "framework/UIManager.h"
#include "scenes/Scenes.h"
#include "shell/PlayerPrefKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace Huedeck::Testing {
namespace {

using Main::Scripts::GamePlay::LevelGenerator;

class StartUpTest : public GameRunTest {
protected:
    // Looks the generator up on each call, since the scene that holds it loads during the test;
    // the result can be null.
    [[nodiscard]] LevelGenerator* Generator() { return World().FindObjectOfType<LevelGenerator>(); }
};

TEST_F(StartUpTest, TheSplashLastsTwoSecondsAndOpensTheLevelToPlay) {
    Launch().Start();
    RunUntilScene(Scenes::kGame, 10.0);
    ASSERT_EQ(World().ActiveScene().Name(), Scenes::kGame);
    // Two seconds of splash, a frame for the pacing set-up, then the load's own frames.
    EXPECT_GE(World().Time().time, 2.0);
    // The time is read before the extra step below, so that step does not count against the 0.1
    // second allowed for loading.
    EXPECT_LE(World().Time().time, 2.1);
    World().Step(Engine::FixedStep);
    ASSERT_NE(Generator(), nullptr);
    ASSERT_NE(Generator()->LevelData(), nullptr);
    EXPECT_EQ(*Generator()->LevelData(), game->Content().levels->front());
}

TEST_F(StartUpTest, TheFirstSceneIsAlwaysAPuzzleLevelEvenPastTheRoom) {
    Launch();
    Main::Scripts::PlayerPrefKeys::SetCurrentLevel(12);
    game->Start();
    RunUntilScene(Scenes::kGame, 10.0);
    ASSERT_EQ(World().ActiveScene().Name(), Scenes::kGame);
    World().Step(Engine::FixedStep);
    ASSERT_NE(Generator()->LevelData(), nullptr);
    // The current level counts from 1 and the content's list from 0, so level 12 is entry 11.
    EXPECT_EQ(*Generator()->LevelData(), game->Content().levels->at(11));
}

TEST_F(StartUpTest, RemoteValuesReachTheFirstLevel) {
    // The settings are JSON text inside a JSON string, hence the escaped quotes. Each levelNo has
    // its own maxStarCount, 31 plus the number, so the value that arrives tells which entry was
    // used.
    SetRemoteValues(R"({"LevelOrderV300": "4,1,2", "LevelSettingsV300":
        "{\"levelDataSettingsList\":[{\"levelNo\":0,\"maxStarCount\":31,\"threeStarCount\":20,\"twoStarCount\":10,\"oneStarCount\":5},{\"levelNo\":1,\"maxStarCount\":32,\"threeStarCount\":20,\"twoStarCount\":10,\"oneStarCount\":5},{\"levelNo\":2,\"maxStarCount\":33,\"threeStarCount\":20,\"twoStarCount\":10,\"oneStarCount\":5},{\"levelNo\":3,\"maxStarCount\":34,\"threeStarCount\":20,\"twoStarCount\":10,\"oneStarCount\":5},{\"levelNo\":4,\"maxStarCount\":35,\"threeStarCount\":21,\"twoStarCount\":11,\"oneStarCount\":6}]}"})");
    Launch().Start();
    RunUntilScene(Scenes::kGame, 10.0);
    World().Step(Engine::FixedStep);
    const auto* level = Generator()->LevelData();
    ASSERT_NE(level, nullptr);
    // Level 1 plays asset 4, with asset 4's remote thresholds.
    EXPECT_EQ(level->deckData, game->Content().levels->at(4).deckData);
    // The settings go by asset number, not by place in the order: the first place would have given
    // levelNo 0, with 31 and 20.
    EXPECT_EQ(level->maxStarCount, 35);
    EXPECT_EQ(level->threeStarCount, 21);
    const auto* panel = World().FindObjectOfType<Main::Scripts::UserInterface::StarPanelHandler>();
    EXPECT_EQ(panel->moveCountTMP->GetText(), "35");
}

TEST_F(StartUpTest, ARemoteLevelOrderOfSixtyPlaysItsFirstEntryFirst) {
    std::string sixty;
    // Builds "4,1,2,...,49,0,1,...,9". The remainder keeps the numbers within 0 to 49, so the
    // order is longer than that range and repeats some entries, 4 among them.
    for (int i = 0; i < 60; ++i) sixty += (i == 0 ? "" : ",") + std::to_string(i == 0 ? 4 : i % 50);
    SetRemoteValues("{\"LevelOrderV300\": \"" + sixty + "\"}");
    Launch().Start();
    RunUntilScene(Scenes::kGame, 10.0);
    World().Step(Engine::FixedStep);
    ASSERT_NE(Generator(), nullptr);
    ASSERT_NE(Generator()->LevelData(), nullptr);
    EXPECT_EQ(*Generator()->LevelData(), (*game->Content().levels)[4]);
}

TEST_F(StartUpTest, TheDebugAdsToggleSwitchesTheAdvertTestMode) {
    SetRemoteValues(R"({"EnableDebugUser": true})");
    Launch().Start();
    RunUntilScene(Scenes::kGame, 10.0);
    World().Step(Engine::FixedStep);
    Engine::GameObject* toggle = World().FindObject("Ads Toggle");
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(World().System<Engine::Input>().TapObject(*toggle));
    // A few frames for the tap to be handled before the switches are read.
    for (int frame = 0; frame < 3; ++frame) World().Step(Engine::FixedStep);
    EXPECT_TRUE(RWManager::IsDebugAdsEnable());
    EXPECT_TRUE(RWManager::IsAdsEnable());
}

TEST_F(StartUpTest, ASlowAnalyticsServiceHoldsTheSplashForAtMost999Seconds) {
    Launch();
    // Replaced before Start, so the splash waits for this service from its first frame.
    Engine::Services::Set<Engine::AnalyticsService>(std::make_unique<Engine::RecordingAnalyticsService>(false));
    game->Start();
    RunUntilScene(Scenes::kGame, 998.0);
    EXPECT_EQ(World().ActiveScene().Name(), Scenes::kSplash);
    // 998 seconds have gone by, so two more carry the clock to 1000, just past the limit of 999.
    RunUntilScene(Scenes::kGame, 2.0);
    EXPECT_EQ(World().ActiveScene().Name(), Scenes::kGame);
}

TEST_F(StartUpTest, WithoutRemoteValuesTheSplashNeverEnds) {
    Launch();
    auto silent = std::make_unique<Engine::ScriptedRemoteConfigService>(nlohmann::json::object(), false);
    // Taken before the move: handing over the unique_ptr leaves the object where it is, so the
    // test can still make it answer later.
    Engine::ScriptedRemoteConfigService& service = *silent;
    Engine::Services::Set<Engine::RemoteConfigService>(std::move(silent));
    game->Start();
    RunUntilScene(Scenes::kGame, 60.0);
    EXPECT_EQ(World().ActiveScene().Name(), Scenes::kSplash);
    service.Answer();
    // The answer holds an empty object, so it is the answer itself that the splash waits for, not
    // a value in it. One second is enough because the splash's own two seconds are long over.
    RunUntilScene(Scenes::kGame, 1.0);
    EXPECT_EQ(World().ActiveScene().Name(), Scenes::kGame);
}

} // namespace
} // namespace Huedeck::Testing

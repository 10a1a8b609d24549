#pragma once


#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/RecordingAnalyticsService.h"
#include "engine/ui/Screen.h"
#include "scenes/HuedeckGame.h"
#include "scenes/Scenes.h"
#include "shell/GlobalSettings.h"
#include "tools/sim/lib/AutoPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Huedeck::Testing {

// A whole run of the game from its splash, with the save in memory and the
// shipped content, and a remote configuration file the test may fill.
// The game owns its run's state (tunables, remote values), so every test is
// a launch of its own.
class GameRunTest : public ::testing::Test {
protected:
    GameRunTest() {
        // A parameterised test's name holds a slash, which must not become a folder.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        remoteFile = std::filesystem::temp_directory_path() / ("huedeck-remote-" + name + ".json");
        std::filesystem::remove(remoteFile);
        Engine::Log::SetQuiet(true);
    }
    ~GameRunTest() override {
        Engine::Log::SetQuiet(false);
        std::filesystem::remove(remoteFile);
    }

    // Writes the remote values the launch will read.
    void SetRemoteValues(const std::string& json) {
        std::ofstream(remoteFile) << json;
    }

    // Makes the game; the test may adjust services or the save before Start.
    HuedeckGame& Launch() {
        GameOptions options;
        options.memorySave = true;
        options.remoteConfigFile = remoteFile.string();
        options.seed = 7;
        // Nobody watches: adverts end by themselves, as in the simulator.
        options.headless = true;
        options.progression = progression;
        game = std::make_unique<HuedeckGame>(options);
        return *game;
    }

    [[nodiscard]] Engine::World& World() { return game->World(); }
    [[nodiscard]] static Engine::RecordingAnalyticsService& Analytics() {
        return dynamic_cast<Engine::RecordingAnalyticsService&>(*Engine::Services::Find<Engine::AnalyticsService>());
    }

    // Steps frames with the player looking on until `results` level attempts
    // have ended or `limitSeconds` of game time have passed.
    void PlayUntil(Sim::AutoPlayer& player, std::size_t results, double limitSeconds) {
        const double end = World().Time().time + limitSeconds;
        while (player.Results().size() < results && World().Time().time < end) {
            World().Step(Engine::FixedStep);
            player.Tick();
        }
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) World().Step(Engine::FixedStep);
    }
    // Starts the made game on a phone's upright screen and runs it from its
    // splash to the level's tap-to-start.
    void OpenGame() {
        game->Start();
        World().System<Engine::Screen>().SetSize({540.0f, 960.0f});
        RunUntilScene(Scenes::kGame, 30.0);
        Frames(10);
    }
    // Steps frames until the named scene is the active one, or the limit passes.
    void RunUntilScene(const std::string& scene, double limitSeconds) {
        const double end = World().Time().time + limitSeconds;
        while (World().ActiveScene().Name() != scene && World().Time().time < end) World().Step(Engine::FixedStep);
    }

    std::filesystem::path remoteFile;
    // What the meta scene is built around, as --progression chooses it; the remote value without.
    std::optional<ProgressionMap::ProgressionType> progression;
    std::unique_ptr<HuedeckGame> game;
};

} // namespace Huedeck::Testing

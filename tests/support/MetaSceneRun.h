#pragma once

#include "tests/support/SceneObjects.h"

#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/ui/Screen.h"
#include "scenes/HuedeckGame.h"
#include "scenes/Scenes.h"
#include "shell/GameManager.h"
#include "shell/PrefKeyFormats.h"
#include "shell/SceneType.h"

#include <array>
#include <memory>
#include <string>

namespace TestSupport {

// A game launched with its save in memory and brought into its meta scene
// the way a level's end leads there: the splash, the first level's scene,
// then the scene loader's way to the meta scene. What the save should hold
// when the room is built is written before Open.
class MetaSceneRun {
public:
    static constexpr double kSceneLimitSeconds = 30.0;

    // With a data directory the save is kept there, on disk, as the game keeps it.
    explicit MetaSceneRun(std::string remoteConfigFile = "/nonexistent/huedeck-remote.json", std::string dataDirectory = {}) {
        Huedeck::GameOptions options;
        options.memorySave = dataDirectory.empty();
        options.dataDirectory = std::move(dataDirectory);
        options.remoteConfigFile = std::move(remoteConfigFile);
        options.seed = 7;
        options.headless = true;
        game = std::make_unique<Huedeck::HuedeckGame>(options);
        // A phone's portrait screen, so that taps and pictures have a place.
        World().System<Engine::Screen>().SetSize({540.0f, 960.0f});
    }

    // Every item at a level, as a saved game would hold them.
    static void SaveItemLevels(const std::array<int, 16>& levels) {
        for (std::size_t id = 0; id < levels.size(); ++id) {
            Engine::Preferences().SetInt(Main::Scripts::PrefKeyFormats::ItemLevel(static_cast<int>(id)), levels[id]);
        }
    }

    // Starts the game and runs it into the meta scene; false when it does not get there.
    bool Open() {
        game->Start();
        if (!RunUntilScene(Huedeck::Scenes::kGame)) return false;
        auto* loader = Kiln::SceneManagement::GameManager::Instance();
        if (loader == nullptr) return false;
        loader->LoadAdventureScene(Main::Scripts::GlobalSettings::SceneType::AdventureScene);
        return RunUntilScene(Huedeck::Scenes::kMeta);
    }

    bool RunUntilScene(const std::string& scene) {
        const double end = World().Time().time + kSceneLimitSeconds;
        while (World().ActiveScene().Name() != scene && World().Time().time < end) World().Step(Engine::FixedStep);
        return World().ActiveScene().Name() == scene;
    }

    void RunFor(double seconds) {
        const double end = World().Time().time + seconds;
        while (World().Time().time < end) World().Step(Engine::FixedStep);
    }

    [[nodiscard]] Engine::World& World() { return game->World(); }
    [[nodiscard]] const Huedeck::GameContent& Content() const { return game->Content(); }

    template <class T>
    [[nodiscard]] T* Find() {
        return FindInScene<T>(World());
    }

private:
    std::unique_ptr<Huedeck::HuedeckGame> game;
};

} // namespace TestSupport

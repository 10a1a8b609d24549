/*
 * Brings a headless game from launch to its meta scene, so that a benchmark finds the map ready to
 * measure. The constructor does all the work in a fixed order: start the game, step until the game
 * scene is up, write the progress, ask for the adventure scene, step until the meta scene is up
 * and let it settle.
 */
#pragma once

#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Screen.h"
#include "map/NodesHolder.h"
#include "scenes/HuedeckGame.h"
#include "scenes/Scenes.h"
#include "shell/GameManager.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace Bench {

// The meta scene of a real launch in the adventure progression on a screen
// of the given size, opened with `unlocked` nodes open and the newest
// one's unlock long shown.
class MetaWithMap {
public:
    explicit MetaWithMap(int unlocked = 20, Engine::Vector2 screen = {540.0f, 960.0f}) {
        Engine::Log::SetQuiet(true);
        Huedeck::GameOptions options;
        options.memorySave = true;
        options.headless = true;
        options.progression = ProgressionMap::ProgressionType::Adventure;
        game = std::make_unique<Huedeck::HuedeckGame>(options);
        World().System<Engine::Screen>().SetSize(screen);
        game->Start();
        RunUntil(Huedeck::Scenes::kGame);
        // Written before the adventure scene is asked for, so the map is built with this progress
        // already stored. The default of 20 stores 20 and 19.
        Engine::Preferences().SetInt("LastUnlockedNode", unlocked);
        Engine::Preferences().SetInt("NodeUnlocked", unlocked - 1);
        Kiln::SceneManagement::GameManager::Instance()->LoadAdventureScene(
            Main::Scripts::GlobalSettings::SceneType::AdventureScene);
        RunUntil(Huedeck::Scenes::kMeta);
        for (int i = 0; i < 120; ++i) World().Step(Engine::FixedStep);
    }
    ~MetaWithMap() { Engine::Log::SetQuiet(false); }
    [[nodiscard]] Engine::World& World() { return game->World(); }
    [[nodiscard]] ProgressionMap::NodesHolder& Holder() { return *World().FindObjectOfType<ProgressionMap::NodesHolder>(); }

private:
    void RunUntil(const std::string& scene) {
        // The name is checked before each step, so an already active scene costs no steps. After
        // 3600 steps without it, the wait ends in an exception.
        for (int i = 0; i < 60 * 60 && World().ActiveScene().Name() != scene; ++i) World().Step(Engine::FixedStep);
        if (World().ActiveScene().Name() != scene) throw std::runtime_error("the scene " + scene + " did not load");
    }
    std::unique_ptr<Huedeck::HuedeckGame> game;
};

} // namespace Bench

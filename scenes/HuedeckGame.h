#pragma once

#include "scenes/GameContent.h"
#include "scenes/GameOptions.h"

#include "engine/core/World.h"

#include <memory>

namespace Huedeck {

// One run of the game, as the app, the simulator and the tests start it:
// the world, the platform services the options ask for (save, remote
// configuration file, analytics lines, vibration, review and social SDK
// stand-ins, the scene settings and the product's identity), the shipped
// level content and the three scenes. Start() opens the splash; the caller
// then steps the world, at the fixed 60 Hz step.
//
// The services are process-wide, so only one game runs at a time; the
// destructor takes them away again.
class HuedeckGame {
public:
    // Throws Main::Scripts::GamePlay::LevelLoadError when the level content
    // cannot be found or read.
    explicit HuedeckGame(const GameOptions& options);
    ~HuedeckGame();
    HuedeckGame(const HuedeckGame&) = delete;
    HuedeckGame& operator=(const HuedeckGame&) = delete;

    // Opens the splash scene, whose start-up sequence leads to the first level.
    void Start();

    [[nodiscard]] Engine::World& World() noexcept { return world; }
    [[nodiscard]] const GameContent& Content() const noexcept { return *content; }

private:
    void InstallServices(const GameOptions& options);
    static void RemoveServices();

    Engine::World world;
    std::shared_ptr<GameContent> content;
};

} // namespace Huedeck

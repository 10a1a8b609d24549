#pragma once

namespace Main::Scripts::GlobalSettings {

// The kinds of scene the game loads; the meta scene shows the map or the
// room by it, and every scene's interface root shows the matching screen.
// The values are stable: they select screens and are compared as numbers.
enum class SceneType {
    GameScene = 0,
    AdventureScene = 1,
    RoomScene = 2,
};

} // namespace Main::Scripts::GlobalSettings

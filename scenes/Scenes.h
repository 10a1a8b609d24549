#pragma once

#include "scenes/GameContent.h"

#include "engine/core/World.h"

#include <memory>

// The game's three scenes, built from code the way a scene file would lay
// them out, and registered by name with the world.
namespace Huedeck::Scenes {

// The scene names, which the scene settings refer to by path.
inline constexpr const char* kSplash = "Splash";
inline constexpr const char* kGame = "Game";
inline constexpr const char* kMeta = "Meta";

// The splash: the kept-alive managers (scene loader, remote configuration,
// analytics with the start-up sequence, haptics) and the loading screen.
void BuildSplashScene(Engine::World& world, const GameContent& content);
// The game scene: camera, table, level builder, decks, input, moves, level
// flow and the game screen.
void BuildGameScene(Engine::World& world, const GameContent& content);
// The meta scene: the room in 3D with its cameras and items, the adventure
// map beside it, the adventure screen with its play button and the currency
// strip (see MetaScene.h).
void BuildMetaScene(Engine::World& world, const GameContent& content);

// Registers the three scenes; the builders keep the content alive.
void RegisterScenes(Engine::World& world, std::shared_ptr<const GameContent> content);

} // namespace Huedeck::Scenes

#pragma once

#include "engine/core/World.h"

namespace Engine {
class Transform;
}

class BonusUI;

namespace Main::Scripts::Room {

// Builds the room's bonus offer ("BonusUI") over the screen: six hidden
// prompts ("SockPrompt" ... "EyeShadowPrompt"), each a darkened backdrop
// and a panel with the theme's name, two of its themed cards trading
// places, the reward line and the claim button ("ClaimButton").
BonusUI& BuildBonusUI(Engine::World& world, Engine::Transform& screen);

} // namespace Main::Scripts::Room

#pragma once

#include "engine/core/World.h"

namespace Huedeck::GameScreen {

// Builds the game scene's interface: the interface root with the game
// screen, its level label and tap-to-start overlay, the star panel, the
// skip buttons, the success panel and the out-of-moves prompt.
void Build(Engine::World& world);

} // namespace Huedeck::GameScreen

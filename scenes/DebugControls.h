#pragma once

#include "engine/core/World.h"
#include "framework/UIManager.h"

namespace Kiln::UI::Currency {
class CurrencyUI;
}

namespace Huedeck {

// What the interface root's debug controls do in the game's scenes: switch
// the advert test mode on or off, add ten stars to the balance, and step the time scale
// through 1, 2 and 4.
// The stars fly in through the scene's currency display, as from a level.
[[nodiscard]] Kiln::UI::UIManager::DebugActions GameDebugActions(Engine::World& world,
                                                                 Kiln::UI::Currency::CurrencyUI* display);

} // namespace Huedeck

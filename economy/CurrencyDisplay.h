#pragma once

#include "engine/core/World.h"

namespace Engine {
class Transform;
}

namespace Kiln::UI {
class UIManager;
}
namespace Kiln::Utilities {
class ObjectPooler;
}

namespace Kiln::UI::Currency {

class CurrencyUI;

// Builds the currency display of a scene on its canvas: a strip along the
// top (the money counter "MoneyCounter" at the left, the star counter
// "StarCounter" beside it, the energy meter "EnergyBar" with its countdown
// "EnergyTimer" at the right), the money burst, and the out-of-energy
// prompt ("EnergyBuyButton", "EnergyVideoButton", "EnergyCloseButton").
// The strip takes the top 160 units of the 1125 x 2436 canvas. The flying
// icons come from the scene's `pooler`; the prompt raises the interface
// root's promptOpen while it is open (`root` may be none).
CurrencyUI& BuildCurrencyDisplay(Engine::World& world, Engine::Transform& canvas, Utilities::ObjectPooler& pooler,
                                 UIManager* root);

// The flying icons' templates.
[[nodiscard]] Engine::Prefab CoinIconTemplate();
[[nodiscard]] Engine::Prefab StarIconTemplate();
[[nodiscard]] Engine::Prefab EnergyIconTemplate();
[[nodiscard]] Engine::Prefab NegativeIconTemplate();
[[nodiscard]] Engine::Prefab TankUpIconTemplate();

} // namespace Kiln::UI::Currency

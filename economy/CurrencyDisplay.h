#pragma once

#include "engine/core/World.h"

namespace Engine {
class Transform;
}

namespace Kiln::UI::Currency {

class CurrencyUI;

// Builds the currency display of a scene on its canvas: a strip along the
// top (the money counter "MoneyCounter" at the left, the star counter
// "StarCounter" beside it, the energy meter "EnergyBar" with its countdown
// "EnergyTimer" at the right), the money burst, and the out-of-energy
// prompt ("EnergyBuyButton", "EnergyVideoButton", "EnergyCloseButton").
// The strip takes the top 160 units of the 1125 x 2436 canvas. A scene
// without an object pooler gets one, since the flying icons come from it.
CurrencyUI& BuildCurrencyDisplay(Engine::World& world, Engine::Transform& canvas);

// The flying icons' templates.
[[nodiscard]] Engine::Prefab CoinIconTemplate();
[[nodiscard]] Engine::Prefab StarIconTemplate();
[[nodiscard]] Engine::Prefab EnergyIconTemplate();
[[nodiscard]] Engine::Prefab NegativeIconTemplate();
[[nodiscard]] Engine::Prefab TankUpIconTemplate();

} // namespace Kiln::UI::Currency

#pragma once

#include <array>

namespace Main::Scripts::Economy {

// The money prices of the undo and hint power-ups, by purchases made in
// the level: the seventh and every later purchase costs the last price.
class PowerUpPriceList {
public:
    static constexpr std::array<int, 7> UndoButtonPrices = {60, 100, 140, 190, 250, 300, 400};
    static constexpr std::array<int, 7> HelpButtonPrices = {60, 100, 140, 190, 250, 300, 400};
};

} // namespace Main::Scripts::Economy

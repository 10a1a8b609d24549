#pragma once

#include "puzzle/LevelData.h"

#include <optional>
#include <span>

namespace LevelTools {

// The fewest swaps of two elements that sort an arrangement, where home[i]
// is the slot the element now in slot i belongs in (a permutation of
// 0..n-1): the elements out of place minus the cycles they form. None when
// home is not a permutation.
[[nodiscard]] std::optional<int> MinimumSwaps(std::span<const int> home);

// The fewest switches that solve the level. A card's home is the deck whose
// main card has the card's family, at the position equal to the card's step
// (the hue of its last colour entry). None when some card has no home (a
// family no deck is named after, a step past its deck's end, mixed families
// on one card) or two cards share one, or two decks share a family.
[[nodiscard]] std::optional<int> MinimumSwaps(const Main::Scripts::GamePlay::LevelData& level);

} // namespace LevelTools

#pragma once

#include "puzzle/LevelData.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace LevelTools {

// The table materials the renderer provides, by name.
inline constexpr std::array<std::string_view, 3> kTableMaterials = {"TableWood", "TableFelt", "TableSlate"};

// A family's card texture is named after it: "Card" + family name ("CardRose").
inline constexpr std::string_view kCardTexturePrefix = "Card";

// Makes a level from a seed and a difficulty (see ShapeForDifficulty): draws
// the decks' card counts and which of them are horizontal, lays them out,
// gives each deck a different colour family, scrambles every card but the
// main cards so that no deck starts complete, and stores the minimum number
// of switches with star thresholds from StarThresholdsFor. The same seed and
// difficulty always give the same level. Throws std::out_of_range for an
// unknown difficulty.
[[nodiscard]] Main::Scripts::GamePlay::LevelData GenerateLevel(std::uint32_t seed, int difficulty);

// A bonus list of kBonusLevelsPerList levels of one difficulty; slot k is made
// from seed + k.
[[nodiscard]] Main::Scripts::GamePlay::BonusLevelList GenerateBonusLevelList(std::uint32_t seed, int difficulty);

} // namespace LevelTools

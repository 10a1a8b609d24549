#pragma once

#include "puzzle/LevelData.h"

#include <string>

namespace LevelTools {

// A number as level files write it: at most four decimals, trailing zeros
// dropped but one decimal kept ("0.8", "-0.3125", "1.0"), never "-0.0".
[[nodiscard]] std::string FormatNumber(float value);

// The level as the text of a level file: fields in a fixed order, one card
// or deck per line, so the same level always gives the same bytes and a
// change shows up as a readable diff.
[[nodiscard]] std::string LevelToJson(const Main::Scripts::GamePlay::LevelData& level);

// The bonus list as the text of a bonus list file; empty slots are null.
[[nodiscard]] std::string BonusLevelListToJson(const Main::Scripts::GamePlay::BonusLevelList& list);

} // namespace LevelTools

#pragma once

#include "puzzle/LevelData.h"

#include "engine/core/Random.h"

#include <span>
#include <vector>

// The rules by which the level builder picks the level to play.
namespace Main::Scripts::GamePlay::LevelChoice {

// The first slot a level past the end of the list may draw.
inline constexpr int kFirstReplaySlot = 5;

// The slot of the ordered level list played as level number currentLevel
// (1-based) among levelCount levels: level n plays slot n - 1 while n is
// below levelCount; from there on every call draws a slot from 5 to
// levelCount - 1 (from 0 when the list is shorter than that).
[[nodiscard]] int RegularSlot(int currentLevel, int levelCount, Engine::Random& random);

// The level asset that fills a slot of the ordered list: the asset levelOrder
// names for it. A slot the order leaves out, or names an asset that does not
// exist for (remote configuration is outside input), holds the asset of the
// same index, so every slot is playable. nullptr only for a slot outside the
// list.
[[nodiscard]] const LevelData* OrderedLevel(const std::vector<LevelData>& levels, std::span<const int> levelOrder,
                                            int slot);

// The bonus level of prompt promptIndex in bonus list listIndex; a list index
// past the last list uses the last list. nullptr when there is no list or the
// prompt's slot holds no level.
[[nodiscard]] const LevelData* BonusLevel(const std::vector<BonusLevelList>& lists, int listIndex, int promptIndex);

} // namespace Main::Scripts::GamePlay::LevelChoice

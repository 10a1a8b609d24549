#pragma once

#include "puzzle/LevelData.h"

#include <string>
#include <vector>

namespace LevelTools {

// What to check beyond the rules every level keeps.
struct ValidationOptions {
    // The level is the first one played, which the tutorial teaches with one
    // switch: that switch must solve it.
    bool tutorialLevel = false;
};

// Checks a level against every content rule: the builder's invariants,
// every step of every family present exactly once with the main cards at
// home, no deck complete at the start, minMoveCount and the star thresholds
// as the star rule makes them, the layout inside the play area with tappable
// bands and without overlaps (at rest, while a deck is opened, at the level's
// end, and the pins), and the colour rules. Returns one message per problem;
// empty when the level passes.
[[nodiscard]] std::vector<std::string> ValidateLevel(const Main::Scripts::GamePlay::LevelData& level,
                                                     const ValidationOptions& options = {});

// Checks a bonus list: one slot per bonus prompt, and every level in it.
// Messages about a level start with its slot ("levels[2]: ...").
[[nodiscard]] std::vector<std::string> ValidateBonusLevelList(const Main::Scripts::GamePlay::BonusLevelList& list);

} // namespace LevelTools

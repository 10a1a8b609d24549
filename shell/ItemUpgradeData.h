#pragma once

#include <vector>

namespace Main::Scripts {

// The part of a room item asset that remote configuration replaces: the
// stars each upgrade level needs and whether a level is bought with a
// rewarded video. The room's item asset derives from it, so the shell can
// update the assets without knowing the room.
struct ItemUpgradeData {
    std::vector<int> requiredStars;
    std::vector<bool> isOnlyRw;
};

} // namespace Main::Scripts

#pragma once

namespace Main::Scripts::Managers {

// How a level ended, as the level flow hands it on to the panels.
struct LevelResult {
    // A bonus level was played.
    bool bonus = false;
    // The level was skipped.
    bool skipped = false;
    // The stars the level earned: 0 for a skipped regular level.
    int stars = 0;
    // The level's number as the player saw it (CurrentLevel while it was played).
    int level = 0;
};

} // namespace Main::Scripts::Managers

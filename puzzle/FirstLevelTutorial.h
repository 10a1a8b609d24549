#pragma once

#include "shell/PlayerPrefKeys.h"

namespace Main::Scripts::GamePlay {

// Whether this level is the first level's tutorial: the tutorial is still
// pending ("IsFTUE") and the level is level 1. The card input keeps the
// tutorial's rules (a lifted card stays up whatever else is tapped) and the
// power-ups stay hidden only then, so a save that still says the tutorial
// is pending past level 1 plays every later level by the ordinary rules.
[[nodiscard]] inline bool FirstLevelTutorialRuns() {
    return PlayerPrefKeys::IsFTUE() != 0 && PlayerPrefKeys::CurrentLevel() == 1;
}

} // namespace Main::Scripts::GamePlay

#pragma once

#include "shell/RunState.h"

#include <vector>

// Tunables that belong to features above the shell (the pacing journeys, the
// out-of-stars prompt, the interface root). They live here so that remote
// configuration can set them without the shell depending on those features.
// Each holder belongs to one run of the game (its world) and reads as, for
// example, UserJourneyReporterTunables::Current().RateUsTimerDuration.

// Pacing of the rate-us prompt and the interstitials (UserJourneyReporter).
struct UserJourneyReporterTunables : Kiln::Utilities::RunState<UserJourneyReporterTunables> {
    // Seconds of journey 1's countdown; 60 once remote configuration has loaded.
    int RateUsTimerDuration = 30;
    // Seconds of journey 2's countdown; 60 once remote configuration has loaded.
    int FirstInterTimerDuration = 30;
    // Seconds of the countdown of journeys 3, 4, 5 ...; the last entry repeats.
    std::vector<int> RegularInterTimerDuration = {60, 60, 60};
    // Prompts only inside a started level.
    bool OnlyInGameInter = true;
    // Prompts only right after a level ended (when OnlyInGameInter is off).
    bool OnlyLevelEndInter = false;
    // Inside a level, wait for InterClickCount card selections.
    bool IsClickCountActivate = true;
    // Inside a level, wait for InterDeckCount completed decks (click rule off).
    bool IsDeckCountActivate = false;
    int InterClickCount = 2;
    int InterDeckCount = 1;
    // Journey 2 completes only while CurrentLevel is greater than this.
    int FirstInterStartLevel = 4;
    // Journey 1 completes only while CurrentLevel is greater than this.
    int RateUsStartLevel = 3;
    // Rule for the countdown after a rewarded video.
    int ResetMinimumSeconds = 0;
};

// How often the out-of-stars prompt appears (OutOfStarUI).
struct OutOfStarUITunables : Kiln::Utilities::RunState<OutOfStarUITunables> {
    int OutOfStarPromptFrequency = 2;
    int OutOfStarPromptClickFrequency = 2;
};

namespace Kiln::UI {

// Switches of the interface root (UIManager).
struct UIManagerTunables : Kiln::Utilities::RunState<UIManagerTunables> {
    // Shows the debug controls.
    bool IsEnabledDebugUser = false;
};

} // namespace Kiln::UI

#pragma once

#include <vector>

// Tunables that belong to features above the shell (the pacing journeys, the
// out-of-stars prompt, the interface root). They live here so that remote
// configuration can set them without the shell depending on those features;
// each feature class derives from its holder, so the values read as, for
// example, UserJourneyReporter::RateUsTimerDuration.

// Pacing of the rate-us prompt and the interstitials (UserJourneyReporter).
struct UserJourneyReporterTunables {
    // Seconds of journey 1's countdown; 60 once remote configuration has loaded.
    static inline int RateUsTimerDuration = 30;
    // Seconds of journey 2's countdown; 60 once remote configuration has loaded.
    static inline int FirstInterTimerDuration = 30;
    // Seconds of the countdown of journeys 3, 4, 5 ...; the last entry repeats.
    static inline std::vector<int> RegularInterTimerDuration = {60, 60, 60};
    // Prompts only inside a started level.
    static inline bool OnlyInGameInter = true;
    // Prompts only right after a level ended (when OnlyInGameInter is off).
    static inline bool OnlyLevelEndInter = false;
    // Inside a level, wait for InterClickCount card selections.
    static inline bool IsClickCountActivate = true;
    // Inside a level, wait for InterDeckCount completed decks (click rule off).
    static inline bool IsDeckCountActivate = false;
    static inline int InterClickCount = 2;
    static inline int InterDeckCount = 1;
    // Journey 2 completes only while CurrentLevel is greater than this.
    static inline int FirstInterStartLevel = 4;
    // Journey 1 completes only while CurrentLevel is greater than this.
    static inline int RateUsStartLevel = 3;
    // Rule for the countdown after a rewarded video.
    static inline int ResetMinimumSeconds = 0;
};

// How often the out-of-stars prompt appears (OutOfStarUI).
struct OutOfStarUITunables {
    static inline int OutOfStarPromptFrequency = 2;
    static inline int OutOfStarPromptClickFrequency = 2;
};

namespace Kiln::UI {

// Switches of the interface root (UIManager).
struct UIManagerTunables {
    // Shows the debug controls.
    static inline bool IsEnabledDebugUser = false;
};

} // namespace Kiln::UI

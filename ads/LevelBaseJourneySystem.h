#pragma once

#include <cstdint>

// A level-based pacing scheme kept beside the journeys: the rating request
// from a level on, then an interstitial at most once per InterFrequency
// seconds. The game does not use it.
class LevelBaseJourneySystem {
public:
    static inline int RateUsLevel = 3;
    static inline int FirstInterLevel = 4;
    // Seconds that must separate two interstitials.
    static inline int InterFrequency = 60;
    // Time stamp (ms since 1970) of the last interstitial, as SetTimeStamp stored it.
    static inline std::int64_t lastInterShownTime = 0;

    // Stores the current time stamp as the last interstitial's.
    static void SetTimeStamp();
    // Asks for the rating while the game has not been rated from RateUsLevel
    // on (false); then, past FirstInterLevel and more than InterFrequency
    // seconds after lastInterShownTime, asks for an interstitial (true).
    static bool TryShowInterstitial();
};

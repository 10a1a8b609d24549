#pragma once

#include "shell/RunState.h"

#include <cstdint>

// A level-based pacing scheme kept beside the journeys: the rating request
// from a level on, then an interstitial at most once per InterFrequency
// seconds. The game does not use it.
// Its values belong to the run of the game (its world).
class LevelBaseJourneySystem : public Kiln::Utilities::RunState<LevelBaseJourneySystem> {
public:
    int RateUsLevel = 3;
    int FirstInterLevel = 4;
    // Seconds that must separate two interstitials.
    int InterFrequency = 60;
    // Time stamp (ms since 1970) of the last interstitial, as SetTimeStamp stored it.
    std::int64_t lastInterShownTime = 0;

    // Stores the current time stamp as the last interstitial's.
    void SetTimeStamp();
    // Asks for the rating while the game has not been rated from RateUsLevel
    // on (false); then, past FirstInterLevel and more than InterFrequency
    // seconds after lastInterShownTime, asks for an interstitial (true).
    bool TryShowInterstitial() const;
};

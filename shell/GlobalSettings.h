#pragma once

namespace Main::Scripts::GlobalSettings {

// The game's tunables: process-wide values with code defaults, replaced
// once per launch by remote configuration before the first level loads.
// Only the values the saved-state defaults depend on are here so far.
class GlobalSettings {
public:
    // Seconds per energy regeneration step; default of "EBTimerSeconds".
    static inline int EnergyRegenTimeSeconds = 900;
    // Seconds between daily rewards; default of "DailyRewardSeconds".
    static inline int DailyRewardedTimeSeconds = 300;
    // Money of one daily reward; default of "DailyReward".
    static inline int DailyReward = 600;
};

} // namespace Main::Scripts::GlobalSettings

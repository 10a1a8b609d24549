#pragma once

namespace Main::Scripts {

// The player's level progress, tutorial flags, timers and resident unlocks
// in the preference store. Nothing is cached: every getter reads the store
// and every setter writes it at once, handing "-----> <key> Set : <value>"
// to the debug log (SetSimUnlocked excepted). Keys equal the property names.
class PlayerPrefKeys {
public:
    // 1-based number of the regular level played next; default 1. A stored
    // value below 1 (a damaged save) reads as 1, since levels are looked up
    // by it.
    [[nodiscard]] static int CurrentLevel();
    static void SetCurrentLevel(int value);

    // Highest level reached; default 1.
    [[nodiscard]] static int ReachedLevel();
    static void SetReachedLevel(int value);

    // Default 0; kept in the save, read by no feature.
    [[nodiscard]] static int CurrentLeague();
    static void SetCurrentLeague(int value);

    // 1 while the first-level tutorial is pending; default 1.
    [[nodiscard]] static int IsFTUE();
    static void SetIsFTUE(int value);

    // Seconds left to the next energy regeneration step; default
    // GlobalSettings::EnergyRegenTimeSeconds. Never negative: a negative
    // value is written, and read, as 0.
    [[nodiscard]] static int EBTimerSeconds();
    static void SetEBTimerSeconds(int value);

    // 1 while the room tutorial is pending; default 0.
    [[nodiscard]] static int IsRoomFTUE();
    static void SetIsRoomFTUE(int value);

    // Tutorial flags kept in the save and read by no feature; default 0.
    [[nodiscard]] static int IsMapFTUE();
    static void SetIsMapFTUE(int value);
    [[nodiscard]] static int IsSecondLevelFTUE();
    static void SetIsSecondLevelFTUE(int value);
    [[nodiscard]] static int IsUndoButtonFTUE();
    static void SetIsUndoButtonFTUE(int value);
    [[nodiscard]] static int IsHelpButtonFTUE();
    static void SetIsHelpButtonFTUE(int value);

    // 1 while the hint button is shown locked; default 1.
    [[nodiscard]] static int IsHelpLocked();
    static void SetIsHelpLocked(int value);

    // 1 while the undo button is shown locked; default 1.
    [[nodiscard]] static int IsUndoLocked();
    static void SetIsUndoLocked(int value);

    // Seconds left until the daily reward is ready; default
    // GlobalSettings::DailyRewardedTimeSeconds.
    [[nodiscard]] static int DailyRewardSeconds();
    static void SetDailyRewardSeconds(int value);

    // Money paid by the daily reward; default GlobalSettings::DailyReward.
    [[nodiscard]] static int DailyReward();
    static void SetDailyReward(int value);

    // Which bonus level list is offered next; default 0. A stored negative
    // value reads as 0, since the lists are looked up by it.
    [[nodiscard]] static int BonusLevelListIndex();
    static void SetBonusLevelListIndex(int value);

    // The player's settings, each 1 (on) or 0 (off). A stored value other
    // than 0 or 1 (a damaged save) reads as the default; a setter stores any
    // non-zero value as 1.
    //
    // Sound effects; default 1.
    [[nodiscard]] static int SoundOn();
    static void SetSoundOn(int value);
    // Vibration; default 1. Off, HapticManager drops every request.
    [[nodiscard]] static int HapticsOn();
    static void SetHapticsOn(int value);
    // Every card shows its hue step as a small mark; default 0.
    [[nodiscard]] static int StepMarks();
    static void SetStepMarks(int value);
    // Shakes, idle pulses, confetti and camera blends off, moves shortened; default 0.
    [[nodiscard]] static int ReducedMotion();
    static void SetReducedMotion(int value);

    // Whether resident `id` is unlocked ("IsSimUnlocked" + id, non-zero).
    [[nodiscard]] static bool GetIsSimUnlocked(int id);
    // Unlocks resident `id` for good; there is no way to lock it again.
    static void SetSimUnlocked(int id);
};

} // namespace Main::Scripts

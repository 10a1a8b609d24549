/*
 * Player progress, tutorial flags, timers and settings each live under one preference key, and the
 * getters supply the default. Values used for lookups or count-downs are limited on reading, and
 * the on/off settings go through Switch and SetSwitch; the remaining integers come back as saved.
 * Some defaults are taken from GlobalSettings at the moment of the call.
 */
#include "shell/PlayerPrefKeys.h"

#include "engine/core/PreferenceStore.h"
#include "shell/GlobalSettings.h"
#include "shell/PrefKeyFormats.h"
#include "shell/SavedValue.h"

#include <algorithm>
#include <string>

namespace Main::Scripts {

namespace {
using Settings = GlobalSettings::GlobalSettings;
using SavedValue::Int;
using SavedValue::SetIntLogged;

// A setting reads as 0 or 1 only; anything else in the save is damage.
int Switch(const std::string& key, int defaultValue) {
    // With default 1, a stored 7 reads as 1 and a stored 0 stays 0; the damaged value itself is
    // not rewritten.
    const int value = Int(key, defaultValue);
    return value == 0 || value == 1 ? value : defaultValue;
}

// Normalises before storing, so -3 is saved and logged as 1 and Switch can read it back.
void SetSwitch(const std::string& key, int value) { SetIntLogged(key, value != 0 ? 1 : 0); }

// Saved every ten seconds while the count-down runs: the key is longer than
// a short string keeps in place, so it is made once instead of at every save.
const std::string& DailyRewardSecondsKey() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::string key = "DailyRewardSeconds";
    return key;
}
} // namespace

// Only the read is limited: the setter stores 0 or a negative number as given, and it then reads
// as 1.
int PlayerPrefKeys::CurrentLevel() { return std::max(Int("CurrentLevel", 1), 1); }
void PlayerPrefKeys::SetCurrentLevel(int value) { SetIntLogged("CurrentLevel", value); }

int PlayerPrefKeys::ReachedLevel() { return Int("ReachedLevel", 1); }
void PlayerPrefKeys::SetReachedLevel(int value) { SetIntLogged("ReachedLevel", value); }

int PlayerPrefKeys::CurrentLeague() { return Int("CurrentLeague", 0); }
void PlayerPrefKeys::SetCurrentLeague(int value) { SetIntLogged("CurrentLeague", value); }

int PlayerPrefKeys::IsFTUE() { return Int("IsFTUE", 1); }
void PlayerPrefKeys::SetIsFTUE(int value) { SetIntLogged("IsFTUE", value); }

// Until a value is saved, the timer follows the current regeneration setting; afterwards a changed
// setting no longer affects what is read here. The lower limit also covers a negative number
// already in the save.
int PlayerPrefKeys::EBTimerSeconds() { return std::max(Int("EBTimerSeconds", Settings::CurrentOrDefaults().EnergyRegenTimeSeconds), 0); }
void PlayerPrefKeys::SetEBTimerSeconds(int value) { SetIntLogged("EBTimerSeconds", std::max(value, 0)); }

int PlayerPrefKeys::IsRoomFTUE() { return Int("IsRoomFTUE", 0); }
void PlayerPrefKeys::SetIsRoomFTUE(int value) { SetIntLogged("IsRoomFTUE", value); }

int PlayerPrefKeys::IsMapFTUE() { return Int("IsMapFTUE", 0); }
void PlayerPrefKeys::SetIsMapFTUE(int value) { SetIntLogged("IsMapFTUE", value); }

int PlayerPrefKeys::IsSecondLevelFTUE() { return Int("IsSecondLevelFTUE", 0); }
void PlayerPrefKeys::SetIsSecondLevelFTUE(int value) { SetIntLogged("IsSecondLevelFTUE", value); }

int PlayerPrefKeys::IsUndoButtonFTUE() { return Int("IsUndoButtonFTUE", 0); }
void PlayerPrefKeys::SetIsUndoButtonFTUE(int value) { SetIntLogged("IsUndoButtonFTUE", value); }

int PlayerPrefKeys::IsHelpButtonFTUE() { return Int("IsHelpButtonFTUE", 0); }
void PlayerPrefKeys::SetIsHelpButtonFTUE(int value) { SetIntLogged("IsHelpButtonFTUE", value); }

// Defaults to 1, so a new save starts with the button locked until something stores another value.
int PlayerPrefKeys::IsHelpLocked() { return Int("IsHelpLocked", 1); }
void PlayerPrefKeys::SetIsHelpLocked(int value) { SetIntLogged("IsHelpLocked", value); }

int PlayerPrefKeys::IsUndoLocked() { return Int("IsUndoLocked", 1); }
void PlayerPrefKeys::SetIsUndoLocked(int value) { SetIntLogged("IsUndoLocked", value); }

// The default is looked up on every call, even when a saved value exists. Unlike the energy timer,
// neither the getter nor the setter limits the number, so a negative count is kept.
int PlayerPrefKeys::DailyRewardSeconds() { return Int(DailyRewardSecondsKey(), Settings::CurrentOrDefaults().DailyRewardedTimeSeconds); }
void PlayerPrefKeys::SetDailyRewardSeconds(int value) { SetIntLogged(DailyRewardSecondsKey(), value); }

int PlayerPrefKeys::DailyReward() { return Int("DailyReward", Settings::CurrentOrDefaults().DailyReward); }
void PlayerPrefKeys::SetDailyReward(int value) { SetIntLogged("DailyReward", value); }

// The upper end is left open, so callers must handle an index beyond the last list.
int PlayerPrefKeys::BonusLevelListIndex() { return std::max(Int("BonusLevelListIndex", 0), 0); }
void PlayerPrefKeys::SetBonusLevelListIndex(int value) { SetIntLogged("BonusLevelListIndex", value); }

int PlayerPrefKeys::SoundOn() { return Switch("SoundOn", 1); }
void PlayerPrefKeys::SetSoundOn(int value) { SetSwitch("SoundOn", value); }

int PlayerPrefKeys::HapticsOn() { return Switch("HapticsOn", 1); }
void PlayerPrefKeys::SetHapticsOn(int value) { SetSwitch("HapticsOn", value); }

int PlayerPrefKeys::StepMarks() { return Switch("StepMarks", 0); }
void PlayerPrefKeys::SetStepMarks(int value) { SetSwitch("StepMarks", value); }

int PlayerPrefKeys::ReducedMotion() { return Switch("ReducedMotion", 0); }
void PlayerPrefKeys::SetReducedMotion(int value) { SetSwitch("ReducedMotion", value); }

// Resident 12 is looked up under "IsSimUnlocked12"; an id that was never unlocked reads as false.
bool PlayerPrefKeys::GetIsSimUnlocked(int id) { return SavedValue::Flag(PrefKeyFormats::SimUnlocked(id), false); }
// Writes to the store directly instead of through SetIntLogged, which is why no log line appears.
void PlayerPrefKeys::SetSimUnlocked(int id) { Engine::Preferences().SetInt(PrefKeyFormats::SimUnlocked(id), 1); }

} // namespace Main::Scripts

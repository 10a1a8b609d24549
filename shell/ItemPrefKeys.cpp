/*
 * Bonus-level progress is kept as separate preference keys, read and written straight through to
 * the store with no copy in memory. The prompt index and the list index in PlayerPrefKeys work as
 * a pair: running off the end of one list moves the other on by one.
 */
#include "shell/ItemPrefKeys.h"

#include "engine/core/PreferenceStore.h"
#include "shell/PlayerPrefKeys.h"
#include "shell/SavedValue.h"

#include <limits>

namespace ProgressionMap {

namespace {
namespace SavedValue = Main::Scripts::SavedValue;
} // namespace

bool ItemPrefKeys::BonusLevelReady() { return SavedValue::Flag("BonusLevelReady", false); }
void ItemPrefKeys::SetBonusLevelReady(bool value) { SavedValue::SetFlagLogged("BonusLevelReady", value); }

bool ItemPrefKeys::BonusLevelFirstAppearingAlreadySeen() {
    return SavedValue::Flag("BonusLevelFirstAppearingAlreadySeen", false);
}
void ItemPrefKeys::SetBonusLevelFirstAppearingAlreadySeen(bool value) {
    SavedValue::SetFlagLogged("BonusLevelFirstAppearingAlreadySeen", value);
}

int ItemPrefKeys::BonusLevelCounter() { return SavedValue::Int("BonusLevelCounter", 0); }
void ItemPrefKeys::SetBonusLevelCounter(int value) { SavedValue::SetIntLogged("BonusLevelCounter", value); }

// Bonus levels are looked up by this position, so a stored 6 or -1 comes back as 0.
int ItemPrefKeys::BonusLevelPromptIndex() {
    const int stored = SavedValue::Int("BonusLevelPromptIndex", 0);
    return stored >= 0 && stored < BonusPromptMaxCount ? stored : 0;
}

// Given 6 while the list index is 2, this logs 6, stores list index 3 and leaves the prompt index
// at 0.
void ItemPrefKeys::SetBonusLevelPromptIndex(int value) {
    SavedValue::LogSet("BonusLevelPromptIndex", value);
    if (value < BonusPromptMaxCount) {
        Engine::Preferences().SetInt("BonusLevelPromptIndex", value);
        return;
    }
    // The list is used up: the next bonus level comes from the next list.
    // A damaged save may already hold the largest integer; stay there.
    const int listIndex = Main::Scripts::PlayerPrefKeys::BonusLevelListIndex();
    Main::Scripts::PlayerPrefKeys::SetBonusLevelListIndex(listIndex == std::numeric_limits<int>::max() ? listIndex : listIndex + 1);
    Engine::Preferences().SetInt("BonusLevelPromptIndex", 0);
}

} // namespace ProgressionMap

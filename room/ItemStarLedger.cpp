/*
 * Totals the stars paid into an item by adding up the upgrade table below its level and the paid
 * share of the current requirement; the saved-game overloads fetch both numbers from the
 * preferences, one item at a time.
 */
#include "room/ItemStarLedger.h"

#include "room/ItemLevelHandler.h"

#include "engine/core/PreferenceStore.h"
#include "shell/PrefKeyFormats.h"

#include <algorithm>

namespace Main::Scripts::Room {

long long StarsPaidInto(const ItemData& item, int savedLevel, std::optional<int> savedRequired) {
    const int level = std::clamp(savedLevel, 0, ItemLevelHandler::MaxLevel);
    long long paid = 0;
    for (int below = 0; below < level; ++below) {
        if (!item.IsOnlyRwAt(below)) paid += item.RequiredStarsAt(below);
    }
    if (level >= ItemLevelHandler::MaxLevel || item.IsOnlyRwAt(level)) return paid;
    const int needed = item.RequiredStarsAt(level);
    // The saved number is what is still owed: 50 needed with 20 saved leaves 30 paid.
    const int left = std::clamp(savedRequired.value_or(needed), 0, needed);
    return paid + (needed - left);
}

long long SavedStarsPaidInto(const ItemData& item) {
    Engine::PreferenceStore& saved = Engine::Preferences();
    const std::string levelKey = PrefKeyFormats::ItemLevel(item.id);
    const std::string requiredKey = PrefKeyFormats::ItemRequiredStar(item.id);
    std::optional<int> required;
    // A saved 0 means fully paid while a missing key means nothing paid, so absence stays nullopt.
    if (saved.HasKey(requiredKey)) required = saved.GetInt(requiredKey, 0);
    return StarsPaidInto(item, saved.GetInt(levelKey, 0), required);
}

long long SavedStarsPaidInto(const std::vector<std::shared_ptr<ItemData>>& items) {
    long long paid = 0;
    for (const auto& item : items) {
        if (item) paid += SavedStarsPaidInto(*item);
    }
    return paid;
}

} // namespace Main::Scripts::Room

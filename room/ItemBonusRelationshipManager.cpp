#include "room/ItemBonusRelationshipManager.h"

#include "shell/ItemPrefKeys.h"
#include "shell/PlayerPrefKeys.h"

namespace Main::Scripts::Room {

namespace {
using ProgressionMap::ItemPrefKeys;
} // namespace

void ItemBonusRelationshipManager::CheckBonusLevel() const {
    const ProgressionMap::ItemPrefKeysTunables& tunables = ItemPrefKeys::Tunables();
    const int first = tunables.BonusLevelFirstAppearing;
    const int frequency = tunables.BonusLevelFrequency;
    if (first == 0 && frequency == 0) return;
    // In 64 bits: a remote first appearance at the largest integer has no level after it.
    const bool firstLevelReached = static_cast<long long>(PlayerPrefKeys::CurrentLevel()) == static_cast<long long>(first) + 1;
    if (first != 0 && firstLevelReached && !ItemPrefKeys::BonusLevelFirstAppearingAlreadySeen()) {
        ItemPrefKeys::SetBonusLevelFirstAppearingAlreadySeen(true);
        ItemPrefKeys::SetBonusLevelReady(true);
        ItemPrefKeys::SetBonusLevelCounter(0);
        return;
    }
    if (ItemPrefKeys::BonusLevelCounter() >= frequency) ItemPrefKeys::SetBonusLevelReady(true);
}

int ItemBonusRelationshipManager::GetBonusLevelIndex() {
    // A damaged index (outside 0..5) reads as 0, which offers the first type as well.
    const int index = ItemPrefKeys::BonusLevelPromptIndex();
    return index >= 1 && index <= 5 ? index + 1 : 1;
}

} // namespace Main::Scripts::Room

/*
 * Keeps an item's level in memory and in the preferences, keyed by the id in the item's data.
 * SetLevelValues loads the raw saved number, and other reads of it go through CurrentLevel, which
 * clamps it and writes a mended value back. IncreaseLevel commits the raise before it touches the
 * label or raises the top-level event, so both find the new level in place.
 */
#include "room/ItemLevelHandler.h"

#include "room/Item.h"
#include "room/ItemEventHandler.h"
#include "room/ItemStarHandler.h"
#include "room/ItemWorldCanvasHandler.h"

#include "engine/core/PreferenceStore.h"
#include "shell/PrefKeyFormats.h"

#include <algorithm>

namespace Main::Scripts::Room {

void ItemLevelHandler::SetLevelValues() {
    currentLevel = GetLevel();
    const int level = CurrentLevel();
    Item* owner = item.Get();
    if (owner == nullptr || !owner->itemData) return;
    // The level is tested first, so the table is not asked about an upgrade beyond the top: at 6
    // the flag is simply false.
    owner->SetIsRw(level < MaxLevel && owner->itemData->IsOnlyRwAt(level));
}

int ItemLevelHandler::CurrentLevel() {
    const int clamped = std::clamp(currentLevel, 0, MaxLevel);
    if (clamped != currentLevel) {
        // A damaged save: the level it reads as is the one kept from now on.
        currentLevel = clamped;
        SetLevel(clamped);
    }
    return currentLevel;
}

bool ItemLevelHandler::IsItemLevelMax() { return CurrentLevel() >= MaxLevel; }

void ItemLevelHandler::IncreaseLevel() {
    Item* owner = item.Get();
    if (owner == nullptr || !owner->itemData) return;
    const ItemData& data = *owner->itemData;
    // From 5 this gives 6; from 6 it stays 6, and the top-level event is raised again.
    const int next = std::min(CurrentLevel() + 1, MaxLevel);
    ItemStarHandler* stars = owner->itemStarHandler.Get();
    {
        // The new level and what it needs land together: a level saved
        // without its requirement would read as paid.
        Engine::PreferenceTransaction upgrade;
        currentLevel = next;
        SetLevel(next);
        // At the top there is no next level to pay for, so the stored requirement is left as it
        // was.
        if (next < MaxLevel && stars != nullptr) stars->SetRequiredStar(data.RequiredStarsAt(next));
        upgrade.Commit();
    }
    ItemWorldCanvasHandler* label = owner->itemWorldCanvasHandler.Get();
    if (next < MaxLevel) {
        owner->SetIsRw(data.IsOnlyRwAt(next));
        if (label != nullptr) label->SetItemCanvas();
        return;
    }
    owner->SetIsRw(false);
    if (ItemEventHandler* events = owner->itemEventHandler.Get()) events->OnItemReachedMaxLevel.Invoke();
    if (label != nullptr) label->SetItemCanvas();
}

void ItemLevelHandler::SetLevel(int value) const {
    const Item* owner = item.Get();
    if (owner == nullptr || !owner->itemData) return;
    Engine::Preferences().SetInt(PrefKeyFormats::ItemLevel(owner->itemData->id), value);
}

int ItemLevelHandler::GetLevel() const {
    const Item* owner = item.Get();
    if (owner == nullptr || !owner->itemData) return 0;
    return Engine::Preferences().GetInt(PrefKeyFormats::ItemLevel(owner->itemData->id), 0);
}

} // namespace Main::Scripts::Room

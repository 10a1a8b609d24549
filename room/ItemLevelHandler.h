#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Main::Scripts::Room {

class Item;

// An item's level, 0..6, saved under "Item_{id}_Level_".
class ItemLevelHandler final : public Engine::Component {
public:
    static constexpr int MaxLevel = 6;

    Engine::Ref<Item> item;

    // Reads the saved level (clamped, see CurrentLevel) and whether the next
    // upgrade is a rewarded one; the label follows.
    void SetLevelValues();
    // Raises the level by one (never above MaxLevel) and saves it together
    // with the stars the new level needs, as one step; tells the item's
    // events when the top is reached.
    void IncreaseLevel();
    [[nodiscard]] bool IsItemLevelMax();
    // The level, always 0..6: a held value above the top reads as the top
    // and one below 0 as 0, and the saved value is mended to match.
    [[nodiscard]] int CurrentLevel();
    // Saves a level as it is given.
    void SetLevel(int value) const;
    // The saved level as it is stored (0 when none).
    [[nodiscard]] int GetLevel() const;

private:
    int currentLevel = 0;
};

} // namespace Main::Scripts::Room

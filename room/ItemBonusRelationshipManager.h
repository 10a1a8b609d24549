#pragma once

#include "engine/core/Component.h"

namespace Main::Scripts::Room {

// Decides at every item upgrade whether a bonus level is ready, from the
// bonus cycle's two tunables (ItemPrefKeys) and its saved counters: the
// first bonus level comes when the game reaches the level after
// BonusLevelFirstAppearing, later ones every BonusLevelFrequency regular
// levels. Both tunables 0 switch bonus levels off.
class ItemBonusRelationshipManager final : public Engine::Component {
public:
    // Stores BonusLevelReady (and, at the first appearance, that it was
    // seen and a fresh counter) when the rule says so.
    void CheckBonusLevel() const;
    // The bonus prompt type to offer: the saved prompt index 1..5 plus one, else 1.
    [[nodiscard]] static int GetBonusLevelIndex();
};

} // namespace Main::Scripts::Room

// When an item upgrade makes a bonus level ready: the first appearance,
// the frequency after it, and the two tunables switched off.
#include "room/ItemBonusRelationshipManager.h"

#include "engine/core/PreferenceStore.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "shell/ItemPrefKeys.h"
#include "shell/PlayerPrefKeys.h"

#include <gtest/gtest.h>

#include <memory>

namespace Main::Scripts::Room {
namespace {

using ProgressionMap::ItemPrefKeys;

class BonusRule : public ::testing::Test {
protected:
    BonusRule() { Engine::Services::Set<Engine::PreferenceStore>(std::make_unique<Engine::MemoryPreferenceStore>()); }
    ~BonusRule() override { Engine::Services::Remove<Engine::PreferenceStore>(); }

    Engine::World world;
    ItemBonusRelationshipManager& manager = world.CreateObject("Bonus").AddComponent<ItemBonusRelationshipManager>();
};

struct Case {
    const char* name;
    int first;
    int frequency;
    int currentLevel;
    bool alreadySeen;
    int counter;
    bool ready;
    bool seenAfter;
    int counterAfter;
};

TEST_F(BonusRule, DecidesReadinessByTheTable) {
    const Case cases[] = {
        // The level after the first appearance, not seen yet: ready, seen, counter reset.
        {"first appearance", 5, 5, 6, false, 3, true, true, 0},
        {"first appearance with no frequency", 5, 0, 6, false, 9, true, true, 0},
        // Seen already: only the counter decides.
        {"seen, counter short", 5, 5, 6, true, 4, false, true, 4},
        {"seen, counter reached", 5, 5, 6, true, 5, true, true, 5},
        {"another level, counter short", 5, 5, 9, false, 2, false, false, 2},
        {"another level, counter past", 5, 5, 9, false, 7, true, false, 7},
        // A zero frequency with a first appearance counts every level as enough.
        {"no frequency after the first", 5, 0, 9, true, 0, true, true, 0},
        // No first appearance: the frequency alone.
        {"no first appearance, counter reached", 0, 3, 1, false, 3, true, false, 3},
        {"no first appearance, level one after zero", 0, 3, 1, false, 1, false, false, 1},
        // Both off: never, whatever the counters say.
        {"both off", 0, 0, 1, false, 99, false, false, 99},
        // A remote first appearance at the largest integer has no level after it.
        {"first appearance beyond every level", 2147483647, 5, -2147483647 - 1, false, 0, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Services::Set<Engine::PreferenceStore>(std::make_unique<Engine::MemoryPreferenceStore>());
        ItemPrefKeys::Tunables().BonusLevelFirstAppearing = c.first;
        ItemPrefKeys::Tunables().BonusLevelFrequency = c.frequency;
        PlayerPrefKeys::SetCurrentLevel(c.currentLevel);
        ItemPrefKeys::SetBonusLevelFirstAppearingAlreadySeen(c.alreadySeen);
        ItemPrefKeys::SetBonusLevelCounter(c.counter);
        manager.CheckBonusLevel();
        EXPECT_EQ(ItemPrefKeys::BonusLevelReady(), c.ready);
        EXPECT_EQ(ItemPrefKeys::BonusLevelFirstAppearingAlreadySeen(), c.seenAfter);
        EXPECT_EQ(ItemPrefKeys::BonusLevelCounter(), c.counterAfter);
    }
}

TEST_F(BonusRule, ThePromptTypeIsTheSavedIndexPlusOneFromOneToFiveElseTheFirst) {
    const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {3, 4}, {5, 6}, {6, 1}, {-1, 1}, {99, 1}};
    for (const auto& [saved, type] : cases) {
        Engine::Preferences().SetInt("BonusLevelPromptIndex", saved);
        EXPECT_EQ(ItemBonusRelationshipManager::GetBonusLevelIndex(), type) << "saved " << saved;
    }
}

} // namespace
} // namespace Main::Scripts::Room

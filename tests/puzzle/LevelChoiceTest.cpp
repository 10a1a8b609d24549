/*
 * Checks how a level number becomes a slot in the list, how an order maps that slot to a level
 * asset, and how bonus levels are found. Early levels follow the list, later ones are drawn at
 * random, so those tests use fixed seeds and check ranges instead of single values. Lookups return
 * pointers, with null standing for a slot that holds nothing.
 */
#include "puzzle/LevelChoice.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace Main::Scripts::GamePlay::LevelChoice {
namespace {

// A level told apart from the others by its move limit.
LevelData Numbered(int number) {
    LevelData level;
    level.maxStarCount = number;
    return level;
}

// Level i carries the number i, so every level in the list can be told apart.
std::vector<LevelData> NumberedLevels(int count) {
    std::vector<LevelData> levels;
    for (int i = 0; i < count; ++i) levels.push_back(Numbered(i));
    return levels;
}

TEST(LevelChoice, LevelsBelowTheListLengthPlayInOrder) {
    Engine::Random random(7);
    struct Case {
        int currentLevel;
        int slot;
    };
    // The slot is the level number less one. With 50 slots, level 49 gives slot 48, and the last
    // slot is out of reach for levels played in order.
    for (const Case example : {Case{1, 0}, Case{2, 1}, Case{30, 29}, Case{49, 48}}) {
        EXPECT_EQ(RegularSlot(example.currentLevel, 50, random), example.slot) << "level " << example.currentLevel;
    }
}

TEST(LevelChoice, LevelsPastTheListDrawEverySlotFromFiveToTheLast) {
    std::set<int> drawn;
    // The seeds and levels make 1200 draws over 45 slots, enough to meet each slot, and the fixed
    // seeds give the same draws on each run.
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        Engine::Random random(seed);
        for (const int level : {50, 51, 120}) {
            const int slot = RegularSlot(level, 50, random);
            ASSERT_GE(slot, 5) << "seed " << seed;
            ASSERT_LE(slot, 49) << "seed " << seed;
            drawn.insert(slot);
        }
    }
    EXPECT_EQ(drawn.size(), 45u) << "every slot from 5 to 49 is reached, 49 only by the draw";
}

TEST(LevelChoice, ARetryPastTheListMayDrawAnotherLevel) {
    // One generator serves all the retries, so its state moves on between calls; a new one with
    // the same seed would repeat the same draw.
    Engine::Random random(11);
    std::set<int> drawn;
    for (int retry = 0; retry < 20; ++retry) drawn.insert(RegularSlot(50, 50, random));
    EXPECT_GT(drawn.size(), 1u);
}

TEST(LevelChoice, AShortListStillDrawsAPlayableSlot) {
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        Engine::Random random(seed);
        // The list has three slots, fewer than the usual lower bound of 5, so the draw has to fall
        // back to a range inside the list.
        const int slot = RegularSlot(9, 3, random);
        EXPECT_GE(slot, 0);
        EXPECT_LT(slot, 3);
    }
}

TEST(LevelChoice, TheOrderNamesTheAssetOfEachSlot) {
    const std::vector<LevelData> levels = NumberedLevels(4);
    // The position in the order is the slot and the value is the asset's index, so slot 0 plays
    // asset 2 and slot 3 plays asset 1.
    const std::vector<int> order = {2, 0, 3, 1};
    EXPECT_EQ(OrderedLevel(levels, order, 0), &levels[2]);
    EXPECT_EQ(OrderedLevel(levels, order, 1), &levels[0]);
    EXPECT_EQ(OrderedLevel(levels, order, 3), &levels[1]);
    EXPECT_EQ(OrderedLevel(levels, order, 4), nullptr);
    EXPECT_EQ(OrderedLevel(levels, order, -1), nullptr);
}

TEST(LevelChoice, ASlotTheOrderCannotFillHoldsTheAssetOfItsOwnIndex) {
    const std::vector<LevelData> levels = NumberedLevels(4);
    // Falling back to the slot's own index can repeat an asset: slot 0 names asset 1, and slot 1,
    // whose entry 99 fits no asset, takes asset 1 too.
    const std::vector<int> badOrder = {1, 99, -3};
    EXPECT_EQ(OrderedLevel(levels, badOrder, 0), &levels[1]);
    EXPECT_EQ(OrderedLevel(levels, badOrder, 1), &levels[1]) << "an index past the assets";
    EXPECT_EQ(OrderedLevel(levels, badOrder, 2), &levels[2]) << "a negative index";
    EXPECT_EQ(OrderedLevel(levels, badOrder, 3), &levels[3]) << "a slot the order leaves out";
}

TEST(LevelChoice, BonusLevelsComeFromTheListAndPromptSlot) {
    std::vector<BonusLevelList> lists(2);
    // The numbers tell list and slot apart: 102 can only be list 0, slot 2. The two indexes are
    // treated differently, as a list index past the end falls back to the last list while a prompt
    // past the end gives null.
    lists[0].levels = {Numbered(100), std::nullopt, Numbered(102)};
    lists[1].levels = {Numbered(200), Numbered(201)};

    EXPECT_EQ(BonusLevel(lists, 0, 2)->maxStarCount, 102);
    EXPECT_EQ(BonusLevel(lists, 1, 1)->maxStarCount, 201);
    EXPECT_EQ(BonusLevel(lists, 5, 0)->maxStarCount, 200) << "a list index past the end uses the last list";
    EXPECT_EQ(BonusLevel(lists, 0, 1), nullptr) << "an empty slot";
    EXPECT_EQ(BonusLevel(lists, 1, 4), nullptr) << "a prompt past the list's slots";
    EXPECT_EQ(BonusLevel({}, 0, 0), nullptr);
}

} // namespace
} // namespace Main::Scripts::GamePlay::LevelChoice

/*
 * Covers the saved keys whose setters or getters do more than pass a value through: clamping,
 * wrapping to the next bonus list, and reading a damaged save back in range. Setter tests look
 * into the store directly, so a getter that corrects values cannot hide a wrong write. Getter
 * tests do the reverse and write to the store behind the setters. Log lines are compared exactly,
 * because some setters log the given number and others the stored one.
 */
#include "shell/ItemPrefKeys.h"
#include "shell/NodePrefKeys.h"
#include "shell/PlayerPrefKeys.h"
#include "tests/shell/SavedStateTestSupport.h"

#include <limits>

namespace {

using Main::Scripts::PlayerPrefKeys;
using ProgressionMap::ItemPrefKeys;
using ProgressionMap::NodePrefKeys;

constexpr int intMax = std::numeric_limits<int>::max();
constexpr int intMin = std::numeric_limits<int>::min();

using PrefKeyRulesTest = ShellTest::SavedStateTest;

TEST_F(PrefKeyRulesTest, LastUnlockedNodeIsStoredWithinTheMapButLoggedAsGiven) {
    // Each pair is the given node and the stored one. The range is 1 to 40, so 41 becomes 40 and
    // -5 becomes 1.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 2}, {39, 39}, {40, 40}, {41, 40}, {-5, 1},
                                         {intMax, 40}, {intMin, 1}};
    for (const auto& [given, stored] : cases) {
        SCOPED_TRACE(given);
        log.Clear();
        NodePrefKeys::SetLastUnlockedNode(given);
        EXPECT_EQ(Store().GetInt("LastUnlockedNode", -1), stored);
        // The line shows the number before clamping: giving 41 stores 40 but logs 41.
        EXPECT_EQ(LogLines(), std::vector<std::string>{"-----> LastUnlockedNode Set : " + std::to_string(given)});
    }
}

TEST_F(PrefKeyRulesTest, ANegativeEnergyCountdownIsStoredAndLoggedAsZero) {
    const std::pair<int, int> cases[] = {{-12, 0}, {-1, 0}, {intMin, 0}, {0, 0}, {45, 45}};
    for (const auto& [given, stored] : cases) {
        SCOPED_TRACE(given);
        log.Clear();
        PlayerPrefKeys::SetEBTimerSeconds(given);
        EXPECT_EQ(Store().GetInt("EBTimerSeconds", -1), stored);
        // Unlike LastUnlockedNode, this setter logs the corrected number, so -12 appears as 0.
        EXPECT_EQ(LogLines(), std::vector<std::string>{"-----> EBTimerSeconds Set : " + std::to_string(stored)});
    }
}

TEST_F(PrefKeyRulesTest, APromptIndexBelowTheListSizeIsStoredAsIs) {
    PlayerPrefKeys::SetBonusLevelListIndex(2);
    log.Clear();
    // The last valid index of a list of six, so the list index must not move.
    ItemPrefKeys::SetBonusLevelPromptIndex(5);
    EXPECT_EQ(Store().GetInt("BonusLevelPromptIndex", -1), 5);
    EXPECT_EQ(PlayerPrefKeys::BonusLevelListIndex(), 2);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"-----> BonusLevelPromptIndex Set : 5"});
}

TEST_F(PrefKeyRulesTest, APromptIndexPastTheListMovesOnToTheNextList) {
    // The first index past the end, the next one and a far one. However large the overshoot, the
    // list moves on by one: 100 gives list 3, not a later one.
    for (const int given : {6, 7, 100}) {
        SCOPED_TRACE(given);
        PlayerPrefKeys::SetBonusLevelListIndex(2);
        // Leaves a 4 in the store so that the 0 expected below must come from the wrap and not
        // from an untouched key.
        ItemPrefKeys::SetBonusLevelPromptIndex(4);
        // Drops the lines of the two preparing writes, leaving only those of the wrap.
        log.Clear();
        ItemPrefKeys::SetBonusLevelPromptIndex(given);
        EXPECT_EQ(Store().GetInt("BonusLevelPromptIndex", -1), 0);
        EXPECT_EQ(Store().GetInt("BonusLevelListIndex", -1), 3);
        // The prompt line comes first and carries the given number; the reset to 0 gets no line of
        // its own.
        const std::vector<std::string> expected = {"-----> BonusLevelPromptIndex Set : " + std::to_string(given),
                                                   "-----> BonusLevelListIndex Set : 3"};
        EXPECT_EQ(LogLines(), expected);
    }
}

TEST_F(PrefKeyRulesTest, TheFirstWrapStartsTheSecondListFromAFreshSave) {
    // Nothing is stored yet, so the list index counts up from its default of 0 to 1.
    ItemPrefKeys::SetBonusLevelPromptIndex(6);
    EXPECT_EQ(PlayerPrefKeys::BonusLevelListIndex(), 1);
    EXPECT_EQ(ItemPrefKeys::BonusLevelPromptIndex(), 0);
}

TEST_F(PrefKeyRulesTest, AWrapAtTheLargestListIndexDoesNotOverflow) {
    // Adding one here would overflow a signed int, which is undefined behaviour. The list index
    // stays at its maximum while the prompt index still returns to 0.
    Store().SetInt("BonusLevelListIndex", intMax);
    ItemPrefKeys::SetBonusLevelPromptIndex(6);
    EXPECT_EQ(PlayerPrefKeys::BonusLevelListIndex(), intMax);
    EXPECT_EQ(ItemPrefKeys::BonusLevelPromptIndex(), 0);
}

// One stored number and what its getter must make of it; the same key may appear in several rows.
struct DamagedValue {
    const char* key;
    int stored;
    int (*read)();
    int expected;
};

// Values the game never writes, as a hand-edited or damaged save may hold
// them; the keys that index levels, nodes and lists read back in range.
const DamagedValue damagedValues[] = {
    {"CurrentLevel", 0, &PlayerPrefKeys::CurrentLevel, 1},
    {"CurrentLevel", -3, &PlayerPrefKeys::CurrentLevel, 1},
    {"CurrentLevel", 75, &PlayerPrefKeys::CurrentLevel, 75},
    {"EBTimerSeconds", -12, &PlayerPrefKeys::EBTimerSeconds, 0},
    {"BonusLevelListIndex", -1, &PlayerPrefKeys::BonusLevelListIndex, 0},
    {"LastUnlockedNode", 0, &NodePrefKeys::LastUnlockedNode, 1},
    {"LastUnlockedNode", 99, &NodePrefKeys::LastUnlockedNode, 40},
    {"BonusLevelPromptIndex", 6, &ItemPrefKeys::BonusLevelPromptIndex, 0},
    {"BonusLevelPromptIndex", -1, &ItemPrefKeys::BonusLevelPromptIndex, 0},
    {"BonusLevelPromptIndex", 5, &ItemPrefKeys::BonusLevelPromptIndex, 5},
    {"SoundOn", 7, &PlayerPrefKeys::SoundOn, 1},
    {"SoundOn", -1, &PlayerPrefKeys::SoundOn, 1},
    {"HapticsOn", 2, &PlayerPrefKeys::HapticsOn, 1},
    {"StepMarks", 5, &PlayerPrefKeys::StepMarks, 0},
    {"ReducedMotion", -1, &PlayerPrefKeys::ReducedMotion, 0},
    {"ReducedMotion", intMax, &PlayerPrefKeys::ReducedMotion, 0},
};

// The keys are corrected in different ways. Node 99 reads as the nearest valid node, 40, but
// prompt index 6 starts over at 0. An on/off setting holding neither 0 nor 1 reads as its default,
// so 7 gives 1 for SoundOn while 5 gives 0 for StepMarks.
TEST_F(PrefKeyRulesTest, OutOfRangeStoredValuesReadWithinRange) {
    for (const auto& given : damagedValues) {
        SCOPED_TRACE(std::string(given.key) + " = " + std::to_string(given.stored));
        Store().SetInt(given.key, given.stored);
        EXPECT_EQ(given.read(), given.expected);
    }
}

TEST_F(PrefKeyRulesTest, ASettingSavedAsTextReadsAsItsDefault) {
    // The text "0" is not parsed as a number: sound and haptics still read as on.
    for (const char* key : {"SoundOn", "HapticsOn", "StepMarks", "ReducedMotion"}) Store().SetString(key, "0");
    EXPECT_EQ(PlayerPrefKeys::SoundOn(), 1);
    EXPECT_EQ(PlayerPrefKeys::HapticsOn(), 1);
    EXPECT_EQ(PlayerPrefKeys::StepMarks(), 0);
    EXPECT_EQ(PlayerPrefKeys::ReducedMotion(), 0);
}

} // namespace

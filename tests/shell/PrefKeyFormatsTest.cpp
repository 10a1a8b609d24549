/*
 * Fixes the exact spelling of the saved keys that are built from a number or a name, then checks
 * the resident unlock flag that uses one of them. The spelling is part of the save format: if it
 * changed, values saved under the old key would no longer be found.
 */
#include "shell/PrefKeyFormats.h"

#include "shell/PlayerPrefKeys.h"
#include "tests/shell/SavedStateTestSupport.h"

namespace {

namespace Formats = Main::Scripts::PrefKeyFormats;
using Main::Scripts::PlayerPrefKeys;

TEST(PrefKeyFormatsTest, CompositeKeysSpellTheNumberInPlainDecimal) {
    // Pairs of built key and expected text. There is no padding or digit grouping, a negative
    // number keeps its sign, and the item keys end in an underscore.
    const std::pair<std::string, std::string> cases[] = {
        {Formats::SimUnlocked(2), "IsSimUnlocked2"},
        {Formats::SimUnlocked(10), "IsSimUnlocked10"},
        {Formats::NodeStarCount(12), "Node_12_Star_Count"},
        {Formats::NodeStarCount(0), "Node_0_Star_Count"},
        {Formats::ItemLevel(7), "Item_7_Level_"},
        {Formats::ItemRequiredStar(7), "Item_7_Required_Star_"},
        {Formats::PromptShown("Sock", 3), "prompt_Sock_3"},
        {Formats::PromptShown("Woman", 0), "prompt_Woman_0"},
        {Formats::SimUnlocked(-1), "IsSimUnlocked-1"},
    };
    for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

TEST(PrefKeyFormatsTest, TheNonePromptTypeOfEitherPromptGivesOneKey) {
    // Both prompt enumerations name their first value None, so their keys meet.
    EXPECT_EQ(Formats::PromptShown("None", 4), "prompt_None_4");
}

using SimUnlockTest = ShellTest::SavedStateTest;

TEST_F(SimUnlockTest, UnlockingAResidentWritesOneUnderItsOwnKeyWithoutLogging) {
    PlayerPrefKeys::SetSimUnlocked(2);
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(Store().GetInt("IsSimUnlocked2", -1), 1);
    EXPECT_TRUE(PlayerPrefKeys::GetIsSimUnlocked(2));
    EXPECT_FALSE(PlayerPrefKeys::GetIsSimUnlocked(3));
    EXPECT_FALSE(Store().HasKey("IsSimUnlocked3"));
    // Unlocking again must leave 1 in place and not count up.
    PlayerPrefKeys::SetSimUnlocked(2);
    EXPECT_EQ(Store().GetInt("IsSimUnlocked2", -1), 1);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SimUnlockTest, AnyNonZeroStoredFlagCountsAsUnlocked) {
    // Written straight to the store, since SetSimUnlocked only writes 1. An explicit 0 reads as
    // locked, just like a missing key.
    Store().SetInt("IsSimUnlocked1", 5);
    Store().SetInt("IsSimUnlocked4", 0);
    EXPECT_TRUE(PlayerPrefKeys::GetIsSimUnlocked(1));
    EXPECT_FALSE(PlayerPrefKeys::GetIsSimUnlocked(4));
}

} // namespace

/*
 * Runs the setters of the saved keys through tables and checks the value in the store, the value
 * read back and the log line. Each table row ties a key to its static setter and getter, so one
 * loop covers many properties; separate tables exist because flags, on/off settings and plain
 * integers store or log differently. The log is cleared before each write, as the expected lines
 * are compared with the whole captured log. The last tests cover writes with the log switched off
 * and writes that bypass the setters.
 */
#include "shell/ItemPrefKeys.h"
#include "shell/NodePrefKeys.h"
#include "shell/PlayerPrefKeys.h"
#include "tests/shell/SavedStateTestSupport.h"

namespace {

using Kiln::Utilities::Helper;
using Main::Scripts::PlayerPrefKeys;
using ProgressionMap::ItemPrefKeys;
using ProgressionMap::NodePrefKeys;

// The key is held beside the accessors so that the store can be checked without going through the
// getter.
struct IntProperty {
    const char* key;
    void (*write)(int);
    int (*read)();
};

// Every integer property with no rule of its own beyond storing the value.
const IntProperty plainIntegers[] = {
    {"CurrentLevel", &PlayerPrefKeys::SetCurrentLevel, &PlayerPrefKeys::CurrentLevel},
    {"ReachedLevel", &PlayerPrefKeys::SetReachedLevel, &PlayerPrefKeys::ReachedLevel},
    {"CurrentLeague", &PlayerPrefKeys::SetCurrentLeague, &PlayerPrefKeys::CurrentLeague},
    {"IsFTUE", &PlayerPrefKeys::SetIsFTUE, &PlayerPrefKeys::IsFTUE},
    {"EBTimerSeconds", &PlayerPrefKeys::SetEBTimerSeconds, &PlayerPrefKeys::EBTimerSeconds},
    {"IsRoomFTUE", &PlayerPrefKeys::SetIsRoomFTUE, &PlayerPrefKeys::IsRoomFTUE},
    {"IsMapFTUE", &PlayerPrefKeys::SetIsMapFTUE, &PlayerPrefKeys::IsMapFTUE},
    {"IsSecondLevelFTUE", &PlayerPrefKeys::SetIsSecondLevelFTUE, &PlayerPrefKeys::IsSecondLevelFTUE},
    {"IsUndoButtonFTUE", &PlayerPrefKeys::SetIsUndoButtonFTUE, &PlayerPrefKeys::IsUndoButtonFTUE},
    {"IsHelpButtonFTUE", &PlayerPrefKeys::SetIsHelpButtonFTUE, &PlayerPrefKeys::IsHelpButtonFTUE},
    {"IsHelpLocked", &PlayerPrefKeys::SetIsHelpLocked, &PlayerPrefKeys::IsHelpLocked},
    {"IsUndoLocked", &PlayerPrefKeys::SetIsUndoLocked, &PlayerPrefKeys::IsUndoLocked},
    {"DailyRewardSeconds", &PlayerPrefKeys::SetDailyRewardSeconds, &PlayerPrefKeys::DailyRewardSeconds},
    {"DailyReward", &PlayerPrefKeys::SetDailyReward, &PlayerPrefKeys::DailyReward},
    {"BonusLevelListIndex", &PlayerPrefKeys::SetBonusLevelListIndex, &PlayerPrefKeys::BonusLevelListIndex},
    {"LastUnlockedNode", &NodePrefKeys::SetLastUnlockedNode, &NodePrefKeys::LastUnlockedNode},
    {"LastPlayedNode", &NodePrefKeys::SetLastPlayedNode, &NodePrefKeys::LastPlayedNode},
    {"FinalNodeID", &NodePrefKeys::SetFinalNodeID, &NodePrefKeys::FinalNodeID},
    {"LastPlayedNodeEarnedStarCount", &NodePrefKeys::SetLastPlayedNodeEarnedStarCount,
     &NodePrefKeys::LastPlayedNodeEarnedStarCount},
    {"NodeUnlocked", &NodePrefKeys::SetNodeUnlocked, &NodePrefKeys::NodeUnlocked},
    {"BonusLevelCounter", &ItemPrefKeys::SetBonusLevelCounter, &ItemPrefKeys::BonusLevelCounter},
    {"BonusLevelPromptIndex", &ItemPrefKeys::SetBonusLevelPromptIndex, &ItemPrefKeys::BonusLevelPromptIndex},
};

// Separate from IntProperty because function pointers taking or returning bool do not convert to
// ones using int.
struct FlagProperty {
    const char* key;
    void (*write)(bool);
    bool (*read)();
};

const FlagProperty flags[] = {
    {"FinalNodeReady", &NodePrefKeys::SetFinalNodeReady, &NodePrefKeys::FinalNodeReady},
    {"BonusLevelReady", &ItemPrefKeys::SetBonusLevelReady, &ItemPrefKeys::BonusLevelReady},
    {"BonusLevelFirstAppearingAlreadySeen", &ItemPrefKeys::SetBonusLevelFirstAppearingAlreadySeen,
     &ItemPrefKeys::BonusLevelFirstAppearingAlreadySeen},
};

// The player's on/off settings, stored as 1 and 0.
const IntProperty settings[] = {
    {"SoundOn", &PlayerPrefKeys::SetSoundOn, &PlayerPrefKeys::SoundOn},
    {"HapticsOn", &PlayerPrefKeys::SetHapticsOn, &PlayerPrefKeys::HapticsOn},
    {"StepMarks", &PlayerPrefKeys::SetStepMarks, &PlayerPrefKeys::StepMarks},
    {"ReducedMotion", &PlayerPrefKeys::SetReducedMotion, &PlayerPrefKeys::ReducedMotion},
};

using PrefKeySettersTest = ShellTest::SavedStateTest;

TEST_F(PrefKeySettersTest, EachIntegerIsStoredUnderItsNameAndLogged) {
    for (const auto& property : plainIntegers) {
        SCOPED_TRACE(property.key);
        log.Clear();
        // The value 3 lies inside the range of the keys that correct their input too: nodes run
        // from 1 to 40, prompt indexes from 0 to 5, and the countdown is not negative. A new row
        // with a narrower range would need another number.
        property.write(3);
        // Reading the store directly proves the key's spelling; a setter and getter sharing a
        // misspelt key would still agree with each other. A missing key would give -1.
        EXPECT_EQ(Store().GetInt(property.key, -1), 3);
        EXPECT_EQ(property.read(), 3);
        EXPECT_EQ(LogLines(), std::vector<std::string>{std::string("-----> ") + property.key + " Set : 3"});
    }
}

TEST_F(PrefKeySettersTest, FlagsAreStoredAsOneAndZeroAndLogged) {
    for (const auto& property : flags) {
        SCOPED_TRACE(property.key);
        log.Clear();
        property.write(true);
        EXPECT_EQ(Store().GetInt(property.key, -1), 1);
        EXPECT_TRUE(property.read());
        // Written after true, so the 0 must replace an existing 1 and cannot be mistaken for a
        // default.
        property.write(false);
        EXPECT_EQ(Store().GetInt(property.key, -1), 0);
        EXPECT_FALSE(property.read());
        const std::string prefix = std::string("-----> ") + property.key + " Set : ";
        // The store holds 1 and 0, but the log spells the flag as true and false.
        EXPECT_EQ(LogLines(), (std::vector<std::string>{prefix + "true", prefix + "false"}));
    }
}

TEST_F(PrefKeySettersTest, SettingsAreStoredAsOneAndZeroAndLogged) {
    // Each pair is the given number and the stored one. Any number other than 0 is saved as 1, the
    // negative one included.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {5, 1}, {-1, 1}};
    for (const auto& property : settings) {
        for (const auto& [given, stored] : cases) {
            SCOPED_TRACE(std::string(property.key) + " = " + std::to_string(given));
            log.Clear();
            property.write(given);
            EXPECT_EQ(Store().GetInt(property.key, -1), stored);
            EXPECT_EQ(property.read(), stored);
            // The log shows the stored number, so giving 5 logs 1.
            EXPECT_EQ(LogLines(), std::vector<std::string>{std::string("-----> ") + property.key + " Set : " +
                                                           std::to_string(stored)});
        }
    }
}

TEST_F(PrefKeySettersTest, AnyNonZeroFlagReadsTrue) {
    for (const auto& property : flags) {
        // Goes around the setter, which only writes 1 or 0. A flag takes 7 and -1 as true, while
        // an on/off setting holding such a number reads as its default.
        Store().SetInt(property.key, 7);
        EXPECT_TRUE(property.read()) << property.key;
        Store().SetInt(property.key, -1);
        EXPECT_TRUE(property.read()) << property.key;
    }
}

TEST_F(PrefKeySettersTest, WithTheDebugLogOffSettersStillStoreButSayNothing) {
    // The other tests here get their lines without touching the switch, so it is on until this
    // call.
    Helper::SetLogEnabled(false);
    PlayerPrefKeys::SetCurrentLevel(9);
    // Clamping must not depend on logging: 50 still ends up as 40.
    NodePrefKeys::SetLastUnlockedNode(50);
    ItemPrefKeys::SetBonusLevelReady(true);
    EXPECT_EQ(PlayerPrefKeys::CurrentLevel(), 9);
    EXPECT_EQ(NodePrefKeys::LastUnlockedNode(), 40);
    EXPECT_TRUE(ItemPrefKeys::BonusLevelReady());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PrefKeySettersTest, EveryReadSeesTheLatestWrite) {
    PlayerPrefKeys::SetCurrentLevel(4);
    // Changes the value behind the setter's back. A getter that kept the 4 from the write above
    // would fail here.
    Store().SetInt("CurrentLevel", 11);
    EXPECT_EQ(PlayerPrefKeys::CurrentLevel(), 11);
}

} // namespace

/*
 * Pins down what each saved key reads as when the store holds nothing usable for it. A table pairs
 * key, getter and expected value; the fixture supplies the store, the world with its tunables and
 * the captured log. Some defaults are constants while others are taken from the world's tunables
 * at the time of the read, so changing a tunable changes what a missing key returns.
 */
#include "shell/GlobalSettings.h"
#include "shell/ItemPrefKeys.h"
#include "shell/NodePrefKeys.h"
#include "shell/PlayerPrefKeys.h"
#include "tests/shell/SavedStateTestSupport.h"

namespace {

using Main::Scripts::PlayerPrefKeys;
using ProgressionMap::ItemPrefKeys;
using ProgressionMap::NodePrefKeys;
using Settings = Main::Scripts::GlobalSettings::GlobalSettings;

// Holds plain function pointers, which works because the getters are static; a flag getter returns
// bool and needs a wrapper to fit.
struct DefaultCase {
    const char* key;
    int (*read)();
    int expected;
};

// Turns the bool into 1 or 0 so that flags can share the integer table.
int FinalNodeReady() { return NodePrefKeys::FinalNodeReady() ? 1 : 0; }
int BonusLevelReady() { return ItemPrefKeys::BonusLevelReady() ? 1 : 0; }
int FirstAppearingSeen() { return ItemPrefKeys::BonusLevelFirstAppearingAlreadySeen() ? 1 : 0; }

// The values 900, 300 and 600 come from tunables, as TunableDefaultsAreReadWhenTheKeyIsRead shows.
// FinalNodeID starts at 41, one above 40, the highest value LastUnlockedNode can take.
const DefaultCase freshInstallation[] = {
    {"CurrentLevel", &PlayerPrefKeys::CurrentLevel, 1},
    {"ReachedLevel", &PlayerPrefKeys::ReachedLevel, 1},
    {"CurrentLeague", &PlayerPrefKeys::CurrentLeague, 0},
    {"IsFTUE", &PlayerPrefKeys::IsFTUE, 1},
    {"EBTimerSeconds", &PlayerPrefKeys::EBTimerSeconds, 900},
    {"IsRoomFTUE", &PlayerPrefKeys::IsRoomFTUE, 0},
    {"IsMapFTUE", &PlayerPrefKeys::IsMapFTUE, 0},
    {"IsSecondLevelFTUE", &PlayerPrefKeys::IsSecondLevelFTUE, 0},
    {"IsUndoButtonFTUE", &PlayerPrefKeys::IsUndoButtonFTUE, 0},
    {"IsHelpButtonFTUE", &PlayerPrefKeys::IsHelpButtonFTUE, 0},
    {"IsHelpLocked", &PlayerPrefKeys::IsHelpLocked, 1},
    {"IsUndoLocked", &PlayerPrefKeys::IsUndoLocked, 1},
    {"DailyRewardSeconds", &PlayerPrefKeys::DailyRewardSeconds, 300},
    {"DailyReward", &PlayerPrefKeys::DailyReward, 600},
    {"BonusLevelListIndex", &PlayerPrefKeys::BonusLevelListIndex, 0},
    {"SoundOn", &PlayerPrefKeys::SoundOn, 1},
    {"HapticsOn", &PlayerPrefKeys::HapticsOn, 1},
    {"StepMarks", &PlayerPrefKeys::StepMarks, 0},
    {"ReducedMotion", &PlayerPrefKeys::ReducedMotion, 0},
    {"LastUnlockedNode", &NodePrefKeys::LastUnlockedNode, 1},
    {"LastPlayedNode", &NodePrefKeys::LastPlayedNode, 0},
    {"FinalNodeID", &NodePrefKeys::FinalNodeID, 41},
    {"LastPlayedNodeEarnedStarCount", &NodePrefKeys::LastPlayedNodeEarnedStarCount, 0},
    {"NodeUnlocked", &NodePrefKeys::NodeUnlocked, 0},
    {"FinalNodeReady", &FinalNodeReady, 0},
    {"BonusLevelReady", &BonusLevelReady, 0},
    {"BonusLevelFirstAppearingAlreadySeen", &FirstAppearingSeen, 0},
    {"BonusLevelCounter", &ItemPrefKeys::BonusLevelCounter, 0},
    {"BonusLevelPromptIndex", &ItemPrefKeys::BonusLevelPromptIndex, 0},
};

using PrefKeyDefaultsTest = ShellTest::SavedStateTest;

TEST_F(PrefKeyDefaultsTest, AFreshInstallationReadsEveryDefaultAndWritesNothing) {
    for (const auto& given : freshInstallation) {
        SCOPED_TRACE(given.key);
        EXPECT_EQ(given.read(), given.expected);
        // Checked after the read on purpose: a getter that saved its default while reading would
        // leave the key behind.
        EXPECT_FALSE(Store().HasKey(given.key));
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PrefKeyDefaultsTest, ResidentsStartLocked) {
    // No flag is stored for these ids, and a missing flag has to count as locked.
    for (const int id : {0, 1, 2, 3}) EXPECT_FALSE(PlayerPrefKeys::GetIsSimUnlocked(id)) << id;
}

TEST_F(PrefKeyDefaultsTest, TunableDefaultsAreReadWhenTheKeyIsRead) {
    Settings& tunables = Settings::Of(world);
    // Changed when the world already exists and with no key stored, so a getter that kept an
    // earlier default would still return 900 instead of 120.
    tunables.EnergyRegenTimeSeconds = 120;
    tunables.DailyRewardedTimeSeconds = 60;
    tunables.DailyReward = 50;
    EXPECT_EQ(PlayerPrefKeys::EBTimerSeconds(), 120);
    EXPECT_EQ(PlayerPrefKeys::DailyRewardSeconds(), 60);
    EXPECT_EQ(PlayerPrefKeys::DailyReward(), 50);
}

TEST_F(PrefKeyDefaultsTest, TheBonusRhythmStartsFromItsCodeDefaults) {
    EXPECT_EQ(ProgressionMap::ItemPrefKeysTunables::Of(world).BonusLevelFirstAppearing, 5);
    EXPECT_EQ(ProgressionMap::ItemPrefKeysTunables::Of(world).BonusLevelFrequency, 5);
    // Six prompts in a list make 0 to 5 the valid prompt indexes.
    EXPECT_EQ(ItemPrefKeys::BonusPromptMaxCount, 6);
}

TEST_F(PrefKeyDefaultsTest, AValueOfTheWrongKindReadsAsTheDefault) {
    // The key exists but holds text, so this is a different path from a missing key. Even "yes"
    // must not turn a flag on.
    Store().SetString("CurrentLevel", "seven");
    Store().SetString("FinalNodeReady", "yes");
    EXPECT_EQ(PlayerPrefKeys::CurrentLevel(), 1);
    EXPECT_FALSE(NodePrefKeys::FinalNodeReady());
}

} // namespace

/*
 * Pins the default values of the game's tunables and the rules for resetting them and for logging
 * the item table. Each tunables object is fetched for a world, so two worlds hold separate values,
 * while the current settings are those of the newest world. A change to a default in code must be
 * matched here, since the numbers are written out by hand.
 */
#include "shell/GlobalSettings.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "shell/FeatureTunables.h"
#include "shell/ItemPrefKeys.h"

#include <gtest/gtest.h>

#include <numeric>

namespace Main::Scripts::GlobalSettings {
namespace {

// A run of the game: its world owns its tunables.
class GlobalSettingsTest : public ::testing::Test {
protected:
    // Declared before the settings because members are initialised in this order and the reference
    // below is obtained from the world.
    Engine::World world;
    GlobalSettings& settings = GlobalSettings::Of(world);
};

TEST_F(GlobalSettingsTest, TunablesStartAtTheirCodeDefaults) {
    EXPECT_FLOAT_EQ(settings.switchAnimDuration, 0.4f);
    EXPECT_FLOAT_EQ(settings.switchInsideAnimDuration, 0.25f);
    // The values are gathered in one list and compared by position, so this order must match the
    // expected numbers. The eleventh entry, for example, is LevelCountBeforeRoom and must be 2.
    const std::vector<int> integers{
        settings.EnergyRegenTimeSeconds,   settings.EnergyTimeSaveSeconds,
        settings.EnergyRegenAmount,        settings.EnergyTankIncreaseAmount,
        settings.EnergyBuyingCost,         settings.EnergyBuyingAmount,
        settings.MaxEnergy,                settings.DailyRewardedTimeSeconds,
        settings.DailyRewardedTimerSaveSeconds, settings.DailyReward,
        settings.LevelCountBeforeRoom,     settings.ThreeStarPercentage,
        settings.TwoStarPercentage,        settings.OneStarPercentage,
        settings.IncomePerStar,            settings.IncomeRewardedMultiplier,
        settings.IncomeAnimationAddCount,  settings.IncomePerStarLVL1,
        settings.IncomePerStarLVL2,        settings.IncomePerStarLVL3,
        settings.IncomePerStarLVL4,
    };
    EXPECT_EQ(integers, (std::vector<int>{900, 10, 10, 2, 400, 25, 70, 300, 10, 600, 2, 20, 50, 70, 25, 5, 5, 5,
                                          15, 20, 20}));
    EXPECT_FLOAT_EQ(settings.NoThanksButtonDelay, 0.75f);
}

TEST_F(GlobalSettingsTest, LevelOrderPlaysTheFiftyAssetsInAssetOrder) {
    std::array<int, 50> identity{};
    // Fills the array with 0 to 49, so position 7 must name asset 7.
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(settings.LevelOrder, identity);
}

TEST_F(GlobalSettingsTest, DefaultItemTableHoldsTheNineItemsWithTheirRewardedLevels) {
    const auto& items = settings.DefaultItemHolder.items;
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[0].requiredStars, (std::vector<int>{2, 4, 7, 10, 15, 20}));
    EXPECT_EQ(items[3].requiredStars, (std::vector<int>{1, 2, 3, 6, 10, 15}));
    EXPECT_EQ(items[5].requiredStars, (std::vector<int>{3, 4, 7, 10, 15, 20}));
    // One row for each item, holding the level indices whose rewarded flag is set. Item 2 has
    // flags at 1, 2 and 4; an empty row means that none is set.
    const std::vector<std::vector<int>> rewardedLevels{{}, {0}, {1, 2, 4}, {}, {4}, {3, 5}, {1, 3, 5}, {}, {}};
    for (std::size_t id = 0; id < items.size(); ++id) {
        // Both sizes are asserted before the loop below reads six flags by index, since a shorter
        // list would be read past its end.
        ASSERT_EQ(items[id].isRw.size(), 6u) << id;
        ASSERT_EQ(items[id].requiredStars.size(), 6u) << id;
        std::vector<int> rewarded;
        for (int level = 0; level < 6; ++level) {
            if (items[id].isRw[level]) rewarded.push_back(level);
        }
        EXPECT_EQ(rewarded, rewardedLevels[id]) << "item " << id;
    }
}

TEST_F(GlobalSettingsTest, OtherClassesTunablesStartAtTheirDefaults) {
    const UserJourneyReporterTunables& journey = UserJourneyReporterTunables::Of(world);
    EXPECT_EQ(journey.RateUsTimerDuration, 30);
    EXPECT_EQ(journey.FirstInterTimerDuration, 30);
    EXPECT_EQ(journey.RegularInterTimerDuration, (std::vector<int>{60, 60, 60}));
    EXPECT_TRUE(journey.OnlyInGameInter);
    EXPECT_FALSE(journey.OnlyLevelEndInter);
    EXPECT_TRUE(journey.IsClickCountActivate);
    EXPECT_FALSE(journey.IsDeckCountActivate);
    EXPECT_EQ(journey.InterClickCount, 2);
    EXPECT_EQ(journey.InterDeckCount, 1);
    EXPECT_EQ(journey.FirstInterStartLevel, 4);
    EXPECT_EQ(journey.RateUsStartLevel, 3);
    EXPECT_EQ(journey.ResetMinimumSeconds, 0);
    EXPECT_EQ(OutOfStarUITunables::Of(world).OutOfStarPromptFrequency, 2);
    EXPECT_EQ(OutOfStarUITunables::Of(world).OutOfStarPromptClickFrequency, 2);
    EXPECT_FALSE(Kiln::UI::UIManagerTunables::Of(world).IsEnabledDebugUser);
    EXPECT_EQ(ProgressionMap::ItemPrefKeysTunables::Of(world).BonusLevelFirstAppearing, 5);
    EXPECT_EQ(ProgressionMap::ItemPrefKeysTunables::Of(world).BonusLevelFrequency, 5);
}

TEST_F(GlobalSettingsTest, ResetInGameClearsTheLevelCountersOnly) {
    // The counters are moved away from their starting values first, so the checks cannot pass
    // merely because nothing happened. The scene type is changed too, to show that the reset
    // leaves it alone.
    settings.IsInGameStarted = true;
    settings.InputCount = 4;
    settings.DeckCompletedCount = 2;
    settings.LoadedSceneType = SceneType::RoomScene;

    settings.ResetInGame();

    EXPECT_FALSE(settings.IsInGameStarted);
    EXPECT_EQ(settings.InputCount, 0);
    EXPECT_EQ(settings.DeckCompletedCount, 0);
    EXPECT_EQ(settings.LoadedSceneType, SceneType::RoomScene);
}

TEST_F(GlobalSettingsTest, EachRunOfTheGameStartsFromTheDefaults) {
    settings.LevelCountBeforeRoom = 9;
    settings.InputCount = 3;
    // Created while the fixture's world is still alive. The current settings now belong to this
    // one, with the default of 2, while the reference to the first still reads 9.
    Engine::World next;
    EXPECT_EQ(GlobalSettings::Current().LevelCountBeforeRoom, 2) << "the newest world is the run that plays";
    EXPECT_EQ(GlobalSettings::Of(next).InputCount, 0);
    EXPECT_EQ(settings.LevelCountBeforeRoom, 9) << "the first run keeps its own";
}

TEST_F(GlobalSettingsTest, ConvertJsonLogsTheItemTableAsARoomItemDataDocument) {
    // Capturing starts before the call, so the one entry counted below is the one the conversion
    // writes.
    const Engine::LogCapture log;
    settings.ConvertJson();
    ASSERT_EQ(log.Entries().size(), 1u);
    // The logged text is parsed back and compared with the table. The entry must therefore be the
    // whole document, and no field the comparison covers may be lost on the way.
    EXPECT_EQ(ItemDataHolder::FromJson(log.Entries().front().text), settings.DefaultItemHolder);
}

} // namespace
} // namespace Main::Scripts::GlobalSettings

#include "shell/GlobalSettings.h"

#include "engine/core/Log.h"
#include "shell/FeatureTunables.h"
#include "shell/ItemPrefKeys.h"

#include <gtest/gtest.h>

#include <numeric>

namespace Main::Scripts::GlobalSettings {
namespace {

TEST(GlobalSettings, TunablesStartAtTheirCodeDefaults) {
    EXPECT_FLOAT_EQ(GlobalSettings::switchAnimDuration, 0.4f);
    EXPECT_FLOAT_EQ(GlobalSettings::switchInsideAnimDuration, 0.25f);
    const std::vector<int> integers{
        GlobalSettings::EnergyRegenTimeSeconds,   GlobalSettings::EnergyTimeSaveSeconds,
        GlobalSettings::EnergyRegenAmount,        GlobalSettings::EnergyTankIncreaseAmount,
        GlobalSettings::EnergyBuyingCost,         GlobalSettings::EnergyBuyingAmount,
        GlobalSettings::MaxEnergy,                GlobalSettings::DailyRewardedTimeSeconds,
        GlobalSettings::DailyRewardedTimerSaveSeconds, GlobalSettings::DailyReward,
        GlobalSettings::LevelCountBeforeRoom,     GlobalSettings::ThreeStarPercentage,
        GlobalSettings::TwoStarPercentage,        GlobalSettings::OneStarPercentage,
        GlobalSettings::IncomePerStar,            GlobalSettings::IncomeRewardedMultiplier,
        GlobalSettings::IncomeAnimationAddCount,  GlobalSettings::IncomePerStarLVL1,
        GlobalSettings::IncomePerStarLVL2,        GlobalSettings::IncomePerStarLVL3,
        GlobalSettings::IncomePerStarLVL4,
    };
    EXPECT_EQ(integers, (std::vector<int>{900, 10, 10, 2, 400, 25, 70, 300, 10, 600, 2, 20, 50, 70, 25, 5, 5, 5,
                                          15, 20, 20}));
    EXPECT_FLOAT_EQ(GlobalSettings::NoThanksButtonDelay, 0.75f);
}

TEST(GlobalSettings, LevelOrderPlaysTheFiftyAssetsInAssetOrder) {
    std::array<int, 50> identity{};
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(GlobalSettings::LevelOrder, identity);
}

TEST(GlobalSettings, DefaultItemTableHoldsTheNineItemsWithTheirRewardedLevels) {
    const auto& items = GlobalSettings::DefaultItemHolder.items;
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[0].requiredStars, (std::vector<int>{2, 4, 7, 10, 15, 20}));
    EXPECT_EQ(items[3].requiredStars, (std::vector<int>{1, 2, 3, 6, 10, 15}));
    EXPECT_EQ(items[5].requiredStars, (std::vector<int>{3, 4, 7, 10, 15, 20}));
    const std::vector<std::vector<int>> rewardedLevels{{}, {0}, {1, 2, 4}, {}, {4}, {3, 5}, {1, 3, 5}, {}, {}};
    for (std::size_t id = 0; id < items.size(); ++id) {
        ASSERT_EQ(items[id].isRw.size(), 6u) << id;
        ASSERT_EQ(items[id].requiredStars.size(), 6u) << id;
        std::vector<int> rewarded;
        for (int level = 0; level < 6; ++level) {
            if (items[id].isRw[level]) rewarded.push_back(level);
        }
        EXPECT_EQ(rewarded, rewardedLevels[id]) << "item " << id;
    }
}

TEST(GlobalSettings, OtherClassesTunablesStartAtTheirDefaults) {
    using Journey = UserJourneyReporterTunables;
    EXPECT_EQ(Journey::RateUsTimerDuration, 30);
    EXPECT_EQ(Journey::FirstInterTimerDuration, 30);
    EXPECT_EQ(Journey::RegularInterTimerDuration, (std::vector<int>{60, 60, 60}));
    EXPECT_TRUE(Journey::OnlyInGameInter);
    EXPECT_FALSE(Journey::OnlyLevelEndInter);
    EXPECT_TRUE(Journey::IsClickCountActivate);
    EXPECT_FALSE(Journey::IsDeckCountActivate);
    EXPECT_EQ(Journey::InterClickCount, 2);
    EXPECT_EQ(Journey::InterDeckCount, 1);
    EXPECT_EQ(Journey::FirstInterStartLevel, 4);
    EXPECT_EQ(Journey::RateUsStartLevel, 3);
    EXPECT_EQ(Journey::ResetMinimumSeconds, 0);
    EXPECT_EQ(OutOfStarUITunables::OutOfStarPromptFrequency, 2);
    EXPECT_EQ(OutOfStarUITunables::OutOfStarPromptClickFrequency, 2);
    EXPECT_FALSE(Kiln::UI::UIManagerTunables::IsEnabledDebugUser);
    EXPECT_EQ(ProgressionMap::ItemPrefKeys::BonusLevelFirstAppearing, 5);
    EXPECT_EQ(ProgressionMap::ItemPrefKeys::BonusLevelFrequency, 5);
}

TEST(GlobalSettings, ResetInGameClearsTheLevelCountersOnly) {
    GlobalSettings::IsInGameStarted = true;
    GlobalSettings::InputCount = 4;
    GlobalSettings::DeckCompletedCount = 2;
    GlobalSettings::LoadedSceneType = SceneType::RoomScene;

    GlobalSettings::ResetInGame();

    EXPECT_FALSE(GlobalSettings::IsInGameStarted);
    EXPECT_EQ(GlobalSettings::InputCount, 0);
    EXPECT_EQ(GlobalSettings::DeckCompletedCount, 0);
    EXPECT_EQ(GlobalSettings::LoadedSceneType, SceneType::RoomScene);
    GlobalSettings::LoadedSceneType = SceneType::GameScene;
}

TEST(GlobalSettings, ConvertJsonLogsTheItemTableAsARoomItemDataDocument) {
    const Engine::LogCapture log;
    GlobalSettings::ConvertJson();
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(ItemDataHolder::FromJson(log.Entries().front().text), GlobalSettings::DefaultItemHolder);
}

} // namespace
} // namespace Main::Scripts::GlobalSettings

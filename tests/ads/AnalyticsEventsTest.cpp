/*
 * Calls the AnalyticsManager logging methods and compares the recorded events with the exact kind,
 * name, level and parameters expected. Regular level events carry the level passed in; the custom
 * events take theirs from the stored current level, which is why the tests set it first. A table
 * covers how the custom names are built, and the remaining tests cover parameters, a call that
 * sends nothing and a service that is not ready.
 */
#include "ads/AnalyticsManager.h"

#include "AdsTestSupport.h"

#include <functional>
#include <vector>

namespace Kiln::Analytics {
namespace {

using Engine::AnalyticsEvent;
using Engine::AnalyticsEventKind;
using Engine::AnalyticsParams;

using AnalyticsEventsTest = AdsTest::AnalyticsTest;

TEST_F(AnalyticsEventsTest, LevelEventsCarryTheGivenLevelAndAScoreRecordOnlyWhenScored) {
    // Differs from the 7 passed below, so an event that took the stored level instead of its
    // argument would show 20 and fail.
    SetCurrentLevel(20);
    AnalyticsManager::LogLevelStartEvent(7);
    AnalyticsManager::LogLevelCompleteEvent(7, 3);
    // A score of 0 is still a score and must appear as a parameter; it is std::nullopt that leaves
    // the parameters out.
    AnalyticsManager::LogLevelCompleteEvent(7, 0);
    AnalyticsManager::LogLevelFailEvent(7, std::nullopt);
    AnalyticsManager::LogLevelFailEvent(7, 1);

    // The lists are compared whole, so an extra event, a missing one or a changed order fails as
    // well.
    const std::vector<AnalyticsEvent> expected{
        {AnalyticsEventKind::LevelStarted, "level_started", 7, std::nullopt},
        {AnalyticsEventKind::LevelCompleted, "level_completed", 7, AnalyticsParams{{"score", 3}}},
        {AnalyticsEventKind::LevelCompleted, "level_completed", 7, AnalyticsParams{{"score", 0}}},
        {AnalyticsEventKind::LevelFailed, "level_failed", 7, std::nullopt},
        {AnalyticsEventKind::LevelFailed, "level_failed", 7, AnalyticsParams{{"score", 1}}},
    };
    EXPECT_EQ(analytics->Events(), expected);
}

TEST_F(AnalyticsEventsTest, CustomEventsCarryTheirNameAndTheCurrentOrPreviousLevel) {
    struct Case {
        std::function<void()> send;
        std::string name;
        int level;
    };
    const int current = 12;
    // Star and character events report one less than the stored level, here 12 - 1 = 11.
    // Completing a regular level raises the stored level by one, so the lower number is the level
    // finished before that.
    const int previous = 11;
    // The 99 given to the bonus calls must not show up, as those events report the stored level.
    // Furniture names are put in lower case, so "CoffeeTable" at 6 with the flag set gives
    // "rewarded_prop_upgrade_coffeetable_lvl6", while power-up and character names keep their
    // case.
    const std::vector<Case> cases{
        {[] { AnalyticsManager::LogBonusLevelStartEvent(99); }, "bonus-level_started", current},
        {[] { AnalyticsManager::LogBonusLevelCompletedEvent(99); }, "bonus-level_completed", current},
        {[] { AnalyticsManager::LogEnergyBought(true); }, "Energy_Buy_RW", current},
        {[] { AnalyticsManager::LogEnergyBought(false); }, "Energy_Buy_Coin", current},
        {[] { AnalyticsManager::LogFurnitureUpdated("Desk", 3, false); }, "star_prop_upgrade_desk_lvl3", current},
        {[] { AnalyticsManager::LogFurnitureUpdated("CoffeeTable", 6, true); }, "rewarded_prop_upgrade_coffeetable_lvl6",
         current},
        {[] { AnalyticsManager::LogPowerUpUsed("Help", "Ftue", false); }, "Help_Level-Ftue_Coin", current},
        {[] { AnalyticsManager::LogPowerUpUsed("Undo", "3", true); }, "Undo_Level-3_RW", current},
        {[] { AnalyticsManager::LogSkipLevel(); }, "skip_level", current},
        {[] { AnalyticsManager::LogExtraMoveClaimed(); }, "claimed-extra_moves", current},
        {[] { AnalyticsManager::LogExtraMoveRejected(); }, "rejected-extra_moves", current},
        {[] { AnalyticsManager::LogExtraStarsOffered(); }, "extra_star-prompt-offered", previous},
        {[] { AnalyticsManager::LogMultiplyStarsClaimed(2); }, "claimed_multiply_stars_2", previous},
        {[] { AnalyticsManager::LogMultiplyStarsRejected(); }, "rejected-multiply_stars", previous},
        {[] { AnalyticsManager::LogBonusStarsClaimed(); }, "claimed-multiply_stars_bonus", previous},
        {[] { AnalyticsManager::LogExtraStarsRejected(); }, "rejected-extra_stars", previous},
        {[] { AnalyticsManager::LogCharClicked("Woman"); }, "Woman_clicked", previous},
        {[] { AnalyticsManager::LogCharUpgradeClicked("Pet"); }, "char_Pet_upgrade_clicked", previous},
        {[] { AnalyticsManager::LogInterCompletedEvent(); }, "inter_completed", current},
        {[] { AnalyticsManager::LogRewardedCompletedEvent(); }, "rewarded_completed", current},
        {[] { AnalyticsManager::LogRewardEvent("DAILY", "Success"); }, "rw-Success-DAILY", current},
        {[] { AnalyticsManager::LogRewardEvent("ITEM4", "Fail"); }, "rw-Fail-ITEM4", current},
        {[] { AnalyticsManager::LogJourneyStarted("004"); }, "004_journey_begin", current},
    };
    SetCurrentLevel(current);
    for (const Case& c : cases) {
        // Empties the record for each case, so the comparison below also shows that the call sent
        // exactly one event.
        analytics->Clear();
        c.send();
        const std::vector<AnalyticsEvent> expected{{AnalyticsEventKind::Custom, c.name, c.level, std::nullopt}};
        EXPECT_EQ(analytics->Events(), expected) << c.name;
    }
}

TEST_F(AnalyticsEventsTest, JourneyCompletionCarriesItsDuration) {
    SetCurrentLevel(5);
    // 61.25 has an exact binary form, so the whole event can be compared for equality without a
    // tolerance.
    AnalyticsManager::LogJourneyCompleted("002", 61.25);
    const std::vector<AnalyticsEvent> expected{
        {AnalyticsEventKind::Custom, "002_journey_completed", 5, AnalyticsParams{{"duration", 61.25}}}};
    EXPECT_EQ(analytics->Events(), expected);
}

TEST_F(AnalyticsEventsTest, DailyRewardCollectionSendsNothing) {
    AnalyticsManager::LogDailyRewardCollected();
    EXPECT_TRUE(analytics->Events().empty());
}

TEST_F(AnalyticsEventsTest, EventsAreSentAlsoWhileTheServiceIsNotReady) {
    // Readiness holds back the start-up sequence but not logging: the event is recorded at once,
    // with no frame run and no queue to flush.
    analytics->SetReady(false);
    AnalyticsManager::LogSkipLevel();
    EXPECT_EQ(analytics->Events().size(), 1u);
}

} // namespace
} // namespace Kiln::Analytics

/*
 * Drives LevelManager through starts, completions and failures, and checks the events it raises,
 * the analytics it sends and the stored current level. A regular start makes a level count as
 * playing; its end, or the start of a bonus level, clears that. Of these calls, only a regular
 * completion moves the stored level on.
 */
#include "ads/LevelManager.h"

#include "AdsTestSupport.h"

#include <limits>
#include <string>
#include <vector>

namespace Kiln::SceneManagement {
namespace {

using Engine::AnalyticsEvent;
using Engine::AnalyticsEventKind;
using Engine::AnalyticsParams;
using Main::Scripts::PlayerPrefKeys;

// Records which LevelManager events were raised, and whether a level was
// playing at that moment.
class LevelManagerTest : public AdsTest::AnalyticsTest {
protected:
    // The run whose level gate this is.
    Engine::World world;

    // The world member is built before this body runs, so Current() already has a run to refer to.
    LevelManagerTest() {
        subscriptions.push_back(LevelManager::Current().LevelStart.Subscribe([this] { Note("start"); }));
        subscriptions.push_back(LevelManager::Current().LevelComplete.Subscribe([this] { Note("complete"); }));
        subscriptions.push_back(LevelManager::Current().LevelFail.Subscribe([this] { Note("fail"); }));
    }
    void Note(const std::string& name) {
        // Reads the flag inside the callback, because a check after the call returns could not
        // show whether it changed before or after the event was raised.
        raised.push_back(name + (LevelManager::IsLevelPlaying() ? " while playing" : ""));
    }

    std::vector<std::string> raised;
    std::vector<Engine::Subscription> subscriptions;
};

TEST_F(LevelManagerTest, ARegularLevelPlaysFromItsStartToItsEnd) {
    SetCurrentLevel(3);
    LevelManager::StartLevel();
    EXPECT_TRUE(LevelManager::IsLevelPlaying());
    LevelManager::InitLevelComplete(2);
    EXPECT_FALSE(LevelManager::IsLevelPlaying());
    EXPECT_EQ(raised, (std::vector<std::string>{"start", "complete"})) << "playing is set after LevelStart";
}

TEST_F(LevelManagerTest, CompletingARegularLevelRaisesCurrentLevelByExactlyOne) {
    SetCurrentLevel(7);
    LevelManager::StartLevel();
    LevelManager::InitLevelComplete(3);

    EXPECT_EQ(PlayerPrefKeys::CurrentLevel(), 8);
    const std::vector<AnalyticsEvent> expected{
        {AnalyticsEventKind::LevelStarted, "level_started", 7, std::nullopt},
        {AnalyticsEventKind::LevelCompleted, "level_completed", 7, AnalyticsParams{{"score", 3}}},
    };
    EXPECT_EQ(analytics->Events(), expected) << "the completion reports the level before it advances";
}

TEST_F(LevelManagerTest, BonusCompletionAndFailureLeaveCurrentLevel) {
    SetCurrentLevel(5);
    LevelManager::StartBonusLevel();
    LevelManager::InitBonusLevelComplete();
    LevelManager::StartLevel();
    LevelManager::InitLevelFail(std::nullopt);
    // The first failure has already ended the level, yet this one is sent and raised too: failing
    // does not depend on a level being played.
    LevelManager::InitLevelFail(1);

    EXPECT_EQ(PlayerPrefKeys::CurrentLevel(), 5);
    const std::vector<AnalyticsEvent> expected{
        {AnalyticsEventKind::Custom, "bonus-level_started", 5, std::nullopt},
        {AnalyticsEventKind::Custom, "bonus-level_completed", 5, std::nullopt},
        {AnalyticsEventKind::LevelStarted, "level_started", 5, std::nullopt},
        {AnalyticsEventKind::LevelFailed, "level_failed", 5, std::nullopt},
        {AnalyticsEventKind::LevelFailed, "level_failed", 5, AnalyticsParams{{"score", 1}}},
    };
    EXPECT_EQ(analytics->Events(), expected);
    // Bonus levels raise the same LevelStart and LevelComplete as regular ones, so a subscriber
    // cannot tell them apart by the event alone.
    EXPECT_EQ(raised, (std::vector<std::string>{"start", "complete", "start", "fail", "fail"}))
        << "a bonus level never counts as playing, and LevelFail comes once the level has ended";
}

TEST_F(LevelManagerTest, ABonusStartEndsARegularLevelThatWasPlaying) {
    LevelManager::StartLevel();
    // Called with no completion or failure before it, so it must be the bonus start itself that
    // clears the flag.
    LevelManager::StartBonusLevel();
    EXPECT_FALSE(LevelManager::IsLevelPlaying());
}

TEST_F(LevelManagerTest, TheLargestStoredLevelDoesNotWrapRound) {
    // Adding one to the largest int would overflow, which is undefined for signed numbers, so
    // completion has to leave the level as it is.
    SetCurrentLevel(std::numeric_limits<int>::max());
    LevelManager::InitLevelComplete(1);
    EXPECT_EQ(PlayerPrefKeys::CurrentLevel(), std::numeric_limits<int>::max());
}

} // namespace
} // namespace Kiln::SceneManagement

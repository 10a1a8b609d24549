/*
 * Checks how UserJourneyReporter counts journeys down, picks a suitable moment to end one, and
 * stores and reports its progress. A test normally sets the tunables and the level state, calls
 * Launch, which stores an earlier report if given and runs Setup, and then plays time until an
 * event appears. Tunables, State and GlobalSettings are reached through static calls and shared by
 * the reporter and the test. Two measures run side by side: the countdown in elapsedTime and the
 * journey clock behind the reported duration.
 */
#include "ads/UserJourneyReporter.h"

#include "PacingTestSupport.h"
#include "ads/AnalyticsManager.h"
#include "engine/core/Log.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// The constructor runs before each test body, so a test can still replace these durations before
// or after it launches a reporter.
class UserJourneyReporterTest : public AdsTest::PacingTest {
protected:
    UserJourneyReporterTest() {
        // The durations once remote configuration has loaded.
        UserJourneyReporter::Tunables().RateUsTimerDuration = 60;
        UserJourneyReporter::Tunables().FirstInterTimerDuration = 60;
    }

    // A reporter set up after a stored report (none for a first launch).
    UserJourneyReporter& Launch(const std::optional<std::string>& stored = std::nullopt) {
        // Stored before Setup runs, since Setup decides from this text which journey to start or
        // resume.
        if (stored) UserJourneyReporter::SetUserJourneyLatestReport(*stored);
        UserJourneyReporter& reporter = MakeReporter();
        reporter.Setup();
        return reporter;
    }
};

constexpr double frame = Engine::FixedStep;
// Each second of a countdown ends on a frame, so a minute of them runs a
// few frames long.
constexpr double countdownSlack = 0.25;

// The countdown is long over after the first 100 s, so from then on each check shows one condition
// holding the request back: the level, the selections, then being inside a level.
TEST_F(UserJourneyReporterTest, TheFirstRatingRequestWaitsForLevelFourAndTwoSelectionsAfterSixtySeconds) {
    MakeGameManager();
    Launch();
    EXPECT_EQ(EventNames(), Names{"001_journey_begin"});
    EXPECT_EQ(UserJourneyReporter::UserJourneyLatestReport(), "Journey_1_Started");

    InLevel(3, 2);
    Play(100.0);
    EXPECT_FALSE(Sent("001_journey_completed")) << "level 3 is not enough";
    InLevel(4, 1);
    Play(5.0);
    EXPECT_FALSE(Sent("001_journey_completed")) << "one selection is not enough";
    GlobalSettings::Current().IsInGameStarted = false;
    GlobalSettings::Current().InputCount = 2;
    Play(5.0);
    EXPECT_FALSE(Sent("001_journey_completed")) << "outside a level is not enough";

    GlobalSettings::Current().IsInGameStarted = true;
    // Once the last condition is met the request follows within about a second, so the moment is
    // tested again and again and not just when the countdown ends.
    ASSERT_TRUE(PlayUntil("001_journey_completed", 1.1));
    // The waits add up to 100 + 5 + 5 = 110 s, and up to about one second more passes before the
    // next test of the moment.
    EXPECT_NEAR(DurationOf("001_journey_completed"), 111.0, 1.1);
    EXPECT_EQ(UserJourneyReporter::UserJourneyLatestReport(), "Journey_1_Completed");
    Frame();
    EXPECT_TRUE(review->LastRequest()) << "the store's rating dialog was asked for";

    const auto next = PlayUntil("002_journey_begin", 3.0);
    ASSERT_TRUE(next);
    EXPECT_NEAR(*next, 2.0, 3 * frame) << "2 s after the request";
    EXPECT_EQ(UserJourneyReporter::UserJourneyLatestReport(), "Journey_2_Started");
}

// With level and selections in place beforehand, nothing but the countdown is left to wait for.
TEST_F(UserJourneyReporterTest, AtASuitableMomentTheRatingRequestComesAfterSixtySeconds) {
    InLevel(4, 2);
    Launch();
    const auto completed = PlayUntil("001_journey_completed", 70.0);
    ASSERT_TRUE(completed);
    EXPECT_NEAR(*completed, 60.0, countdownSlack);
}

TEST_F(UserJourneyReporterTest, JourneyTwoEndsOnlyFromLevelFiveAndTheNextStartsWhenTheInterstitialCloses) {
    MakeAdManager();
    // Gives the ad manager time to start its service before the journey needs an interstitial.
    Play(0.1);
    ads->interstitialReady = true;
    Launch("Journey_1_Completed");
    EXPECT_EQ(EventNames(), Names{"002_journey_begin"});

    InLevel(4, 2);
    Play(100.0);
    EXPECT_FALSE(Sent("002_journey_completed"));
    // Only the level changes here, so the completion that follows is due to reaching level 5.
    SetCurrentLevel(5);
    ASSERT_TRUE(PlayUntil("002_journey_completed", 1.1));
    Play(1.0);
    EXPECT_EQ(ads->InterstitialShows(), 1);
    EXPECT_FALSE(Sent("003_journey_begin")) << "the next journey waits for the interstitial";

    ads->InterstitialOpened.Invoke();
    // A long stay on the open interstitial; the next journey is tied to the close event and not to
    // a delay.
    Play(20.0);
    ads->InterstitialClosed.Invoke();
    EXPECT_TRUE(Sent("003_journey_begin"));
}

TEST_F(UserJourneyReporterTest, RegularJourneysFollowTheDurationsArrayAndTestModeChainsThemAtOnce) {
    RWManager::SetIsDebugAdsEnable(true);
    MakeAdManager();
    // The first entry belongs to journey 3. Journey 4 takes 90 and journey 5, past the end of the
    // list, takes the last entry again.
    UserJourneyReporter::Tunables().RegularInterTimerDuration = {30, 90};
    InLevel(10, 2);
    Launch("Journey_2_Completed");

    struct Expected {
        std::string completed;
        std::string next;
        double seconds;
    };
    for (const Expected& e : {Expected{"003_journey_completed", "004_journey_begin", 30.0},
                              Expected{"004_journey_completed", "005_journey_begin", 90.0},
                              Expected{"005_journey_completed", "006_journey_begin", 90.0}}) {
        const auto completed = PlayUntil(e.completed, 100.0);
        ASSERT_TRUE(completed) << e.completed;
        EXPECT_NEAR(*completed, e.seconds, countdownSlack) << e.completed;
        const auto next = PlayUntil(e.next, 1.0);
        ASSERT_TRUE(next) << e.next;
        // Two frames are allowed, plus a tiny margin for rounding in the summed frame times.
        EXPECT_LE(*next, 2 * frame + 1e-9) << "test mode starts the next journey at once";
    }
    EXPECT_EQ(ads->InterstitialShows(), 0);
}

TEST_F(UserJourneyReporterTest, AKilledGameResumesAStartedJourneyAndMovesPastACompletedOne) {
    // Level and selections already suit, so the time to completion measures the countdown alone.
    InLevel(10, 2);
    Launch("Journey_5_Started");
    EXPECT_TRUE(EventNames().empty()) << "a resumed journey sends no new start event";
    EXPECT_EQ(UserJourneyReporter::State().JourneyLevel, 5);
    const auto completed = PlayUntil("005_journey_completed", 70.0);
    ASSERT_TRUE(completed);
    EXPECT_NEAR(*completed, 60.0, countdownSlack) << "its countdown begins again from 0";
    EXPECT_NEAR(DurationOf("005_journey_completed"), *completed, 1e-3) << "its duration starts at the launch";
}

TEST_F(UserJourneyReporterTest, AfterACompletedJourneyTheNextOneStartsWithItsEvent) {
    Launch("Journey_5_Completed");
    EXPECT_EQ(EventNames(), Names{"006_journey_begin"});
    EXPECT_EQ(UserJourneyReporter::UserJourneyLatestReport(), "Journey_6_Started");
}

// The texts fail in different ways: no number, a letter, nothing between the underscores, and a
// number too large. Each must lead to a new journey 1 and a warning, not to a stop.
TEST_F(UserJourneyReporterTest, AReportThatDoesNotParseStartsAgainAtJourneyOneWithAWarning) {
    for (const char* stored : {"garbage", "Journey_x_Started", "Journey__Completed", "Journey_99999999999_Started"}) {
        // The analytics record outlives each pass, so it is emptied to leave just this launch's
        // start event.
        analytics->Clear();
        const Engine::LogCapture log;
        // Each launch is a run of its own, starting from journey state of its own.
        Engine::World run;
        UserJourneyReporter::SetUserJourneyLatestReport(stored);
        run.CreateObject("UserJourneyReporter").AddComponent<UserJourneyReporter>().Setup();
        EXPECT_EQ(EventNames(), Names{"001_journey_begin"}) << stored;
        EXPECT_EQ(UserJourneyReporter::UserJourneyLatestReport(), "Journey_1_Started") << stored;
        EXPECT_TRUE(log.Contains("does not parse", Engine::LogLevel::Warning)) << stored;
    }
}

// -4 is read as journey 1, and since that one is completed, the launch begins journey 2.
TEST_F(UserJourneyReporterTest, AJourneyNumberOfZeroOrLessReadsAsOne) {
    Launch("Journey_-4_Completed");
    EXPECT_EQ(EventNames(), Names{"002_journey_begin"});
}

TEST_F(UserJourneyReporterTest, TheJourneyClockLeavesOutTimeAwayAndCountsOverlappingPausesOnce) {
    InLevel(4, 2);
    UserJourneyReporter& reporter = Launch();
    Play(10.5);
    // A video shows, then the game loses focus during it.
    UserJourneyReporter::PauseTimer();
    // The journey clock and the countdown are paused by separate calls, and a video has to stop
    // both.
    reporter.Pause();
    clock->Advance(20.0);
    // A second pause begins while the first still holds. Subtracting both in full would count the
    // time away twice and make the duration too short.
    world.NotifyFocus(false);
    clock->Advance(300.0);
    Play(5.0);
    world.NotifyFocus(true);
    EXPECT_FLOAT_EQ(reporter.elapsedTime, 10.0f) << "the countdown stood still while away";

    // 10 of the 60 s were counted before the pause, so 50 remain. The reported duration is 10.5 +
    // 50 = 60.5 s, without the 20 and 300 s added to the clock.
    const auto completed = PlayUntil("001_journey_completed", 60.0);
    ASSERT_TRUE(completed);
    EXPECT_NEAR(*completed, 50.0, 1.0);
    EXPECT_NEAR(DurationOf("001_journey_completed"), 60.5, 1.0) << "only the seconds of play count";
}

// With a minimum of 20 in a 60 s countdown, at least 20 s must remain, so elapsed time is capped
// at 40: 50 drops to 40 and 10 stays. A minimum of 0 or less starts over, and 90, longer than the
// countdown itself, gives 0 and not -30.
TEST_F(UserJourneyReporterTest, AFinishedVideoSetsTheCountdownBackByTheResetRule) {
    struct Case {
        int resetMinimumSeconds;
        float before;
        float after;
    };
    UserJourneyReporter& reporter = Launch();
    // Journey 1 counts down 60 s.
    for (const Case c : {Case{0, 50.0f, 0.0f}, Case{-5, 50.0f, 0.0f}, Case{20, 50.0f, 40.0f}, Case{20, 10.0f, 10.0f},
                         Case{90, 50.0f, 0.0f}}) {
        UserJourneyReporter::Tunables().ResetMinimumSeconds = c.resetMinimumSeconds;
        // Paused first, so the check that the countdown runs afterwards shows that ResetTimer
        // itself restarts it.
        reporter.Pause();
        reporter.elapsedTime = c.before;
        reporter.ResetTimer();
        EXPECT_FLOAT_EQ(reporter.elapsedTime, c.after) << c.resetMinimumSeconds << " after " << c.before;
        EXPECT_TRUE(reporter.isCorRunning) << "the countdown goes on";
    }
}

// The ad manager exists but has no interstitial ready, so there is no close event to start journey
// 4. Its number has moved on already, which is why regaining focus can run its countdown without a
// start event.
TEST_F(UserJourneyReporterTest, WithoutAReadyInterstitialNoJourneyStartsUntilContinue) {
    MakeAdManager();
    Play(0.1);
    InLevel(10, 2);
    UserJourneyReporter& reporter = Launch("Journey_3_Started");
    ASSERT_TRUE(PlayUntil("003_journey_completed", 61.0));
    Play(100.0);
    EXPECT_FALSE(reporter.isCorRunning);
    EXPECT_FALSE(Sent("004_journey_begin"));

    world.NotifyFocus(false);
    world.NotifyFocus(true);
    EXPECT_TRUE(reporter.isCorRunning) << "focus regained restarts the advanced journey's countdown";
    EXPECT_FALSE(Sent("004_journey_begin")) << "without a start event";
    // The resumed countdown belongs to journey 4, so its completion is reported although its
    // beginning was not.
    EXPECT_TRUE(PlayUntil("004_journey_completed", 61.0));
}

// IsBreakCounter returns true while the reporter should keep waiting. The first level end opens a
// window from 0 to 4 s and the second, at 3 s, one to 7 s. At 6 s the first window's end must not
// have closed the second; at 7.1 s it is over.
TEST_F(UserJourneyReporterTest, ALevelEndIsASuitableMomentForFourSecondsFromTheLatestOne) {
    MakeReporter();
    UserJourneyReporter::Tunables().OnlyInGameInter = false;
    UserJourneyReporter::Tunables().OnlyLevelEndInter = true;
    EXPECT_TRUE(UserJourneyReporter::IsBreakCounter());
    UserJourneyReporter::TryShownInter();
    EXPECT_FALSE(UserJourneyReporter::IsBreakCounter());
    Play(3.0);
    UserJourneyReporter::TryShownInter();
    Play(3.0);
    EXPECT_FALSE(UserJourneyReporter::IsBreakCounter()) << "the second level end has its own 4 s";
    Play(1.1);
    EXPECT_TRUE(UserJourneyReporter::IsBreakCounter());
}

// Rows go from no restriction, through the level-end rule, to the in-game rule with its click and
// deck counts. Under the click rule 1 selection waits even with 5 decks, and 2 pass with none;
// under the deck rule 9 selections wait and 1 deck passes.
TEST_F(UserJourneyReporterTest, TheSuitableMomentFollowsTheLevelAndItsRules) {
    struct Case {
        bool onlyInGame;
        bool onlyLevelEnd;
        bool levelEnded;
        bool inGame;
        bool clickRule;
        bool deckRule;
        int inputs;
        int decks;
        bool keepWaiting;
    };
    const std::vector<Case> cases{
        {false, false, false, false, true, false, 0, 0, false},  // anywhere, any time
        {false, true, false, true, true, false, 5, 5, true},     // only right after a level
        {false, true, true, false, true, false, 0, 0, false},
        {true, false, true, false, true, false, 5, 5, true},     // only inside a level
        {true, false, false, true, true, false, 1, 5, true},     // two selections wanted
        {true, false, false, true, true, false, 2, 0, false},
        {true, false, false, true, false, true, 9, 0, true},     // a completed deck wanted
        {true, false, false, true, false, true, 0, 1, false},
        {true, false, false, true, false, false, 0, 0, false},   // no rule
    };
    // All flags and counts are written for each row, so no row depends on what the one before left
    // behind.
    for (const Case& c : cases) {
        UserJourneyReporter::Tunables().OnlyInGameInter = c.onlyInGame;
        UserJourneyReporter::Tunables().OnlyLevelEndInter = c.onlyLevelEnd;
        UserJourneyReporter::State().isLevelEndedOrFailed = c.levelEnded;
        UserJourneyReporter::Tunables().IsClickCountActivate = c.clickRule;
        UserJourneyReporter::Tunables().IsDeckCountActivate = c.deckRule;
        GlobalSettings::Current().IsInGameStarted = c.inGame;
        GlobalSettings::Current().InputCount = c.inputs;
        GlobalSettings::Current().DeckCompletedCount = c.decks;
        EXPECT_EQ(UserJourneyReporter::IsBreakCounter(), c.keepWaiting)
            << c.onlyInGame << c.onlyLevelEnd << c.levelEnded << c.inGame << c.clickRule << c.deckRule << " "
            << c.inputs << " " << c.decks;
    }
}

// The entry is taken at journey minus 3 and held within the list: journey 1 uses the first entry,
// 4 the second, 5 the third, and 40 stays on the third.
TEST_F(UserJourneyReporterTest, RegularDurationsRunOutIntoTheirLastEntry) {
    UserJourneyReporter::Tunables().RegularInterTimerDuration = {60, 30, 90};
    for (const auto& [journey, seconds] : std::vector<std::pair<int, int>>{{1, 60}, {3, 60}, {4, 30}, {5, 90}, {40, 90}}) {
        UserJourneyReporter::State().JourneyLevel = journey;
        EXPECT_EQ(UserJourneyReporter::GetRegularInterDuration(), seconds) << journey;
    }
    // An empty list has no last entry to fall back on, so this case needs an answer of its own.
    UserJourneyReporter::Tunables().RegularInterTimerDuration.clear();
    EXPECT_EQ(UserJourneyReporter::GetRegularInterDuration(), 60) << "an empty list falls back instead of failing";
}

// Continue and a regained focus can both arrive before Setup, when no journey has been chosen yet,
// and neither may start a countdown.
TEST_F(UserJourneyReporterTest, PauseAndContinueWaitForSetup) {
    UserJourneyReporter& reporter = MakeReporter();
    reporter.Continue();
    world.NotifyFocus(true);
    EXPECT_FALSE(reporter.isCorRunning);
    EXPECT_FALSE(UserJourneyReporter::IsInit());
    reporter.Setup();
    EXPECT_TRUE(UserJourneyReporter::IsInit());
    EXPECT_TRUE(reporter.isCorRunning);
}

TEST_F(UserJourneyReporterTest, TheSplashStartUpSetsUpTheJourneysBeforeTheGameSceneIsAskedFor) {
    // These values are shared beyond this test, so the flag is set back at the end. The checks in
    // between do not abort the test, so the reset is reached even if one fails.
    RemoteConfigsManager::Values().isRemoteConfigLoaded = true;
    MakeReporter();
    auto& analyticsManager = world.CreateObject("Analytics").AddComponent<Kiln::Analytics::AnalyticsManager>();
    bool journeysWereSetUp = false;
    // Takes the place of loading the game scene and notes at that very moment whether Setup has
    // run. The flag starts as false, so it also shows that the hook was called.
    analyticsManager.startUpHooks.loadGamePlayScene = [&journeysWereSetUp] {
        journeysWereSetUp = UserJourneyReporter::IsInit();
    };
    Play(2.2);
    EXPECT_TRUE(journeysWereSetUp);
    EXPECT_EQ(EventNames(), Names{"001_journey_begin"});
    RemoteConfigsManager::Values().isRemoteConfigLoaded = false;
}

TEST_F(UserJourneyReporterTest, KeepsItselfAliveAcrossSceneLoads) {
    // The new scene creates no reporter, so both the instance and its running countdown must have
    // come through the load.
    world.RegisterScene("Game", [](Engine::World&) {});
    const Engine::Ref<UserJourneyReporter> reporter = &Launch();
    world.LoadScene("Game");
    Frame();
    EXPECT_EQ(UserJourneyReporter::Instance(), reporter.Get());
    EXPECT_TRUE(reporter->isCorRunning);
}

} // namespace

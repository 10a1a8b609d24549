/*
 * Checks how RWManager starts the advert service, shows banners, interstitials and rewarded
 * videos, and passes video outcomes on to listeners, analytics and the log. A test makes a
 * manager, moves time on with Play or Frame, raises the service's events by hand through ads, and
 * then compares what the service was asked to do with what the listener received. Flags such as
 * ads off or test mode are set before the manager is made, so that its start-up runs under them.
 * Two tests add a UserJourneyReporter, because an open interstitial or video has to hold its
 * clock.
 */
#include "ads/RWManager.h"

#include "PacingTestSupport.h"
#include "engine/core/Log.h"
#include "engine/services/DesktopAdScreens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/RectTransform.h"

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Engine::RewardedVideoResult;

// One result as a listener received it.
using Result = std::tuple<RWCallback, std::string, bool>;

// Members are destroyed in reverse order of declaration, so results goes before received, the
// vector its listener writes into.
class RWManagerTest : public AdsTest::PacingTest {
protected:
    // An ad manager that has started the service, with a listener recording its results.
    RWManager& Started() {
        RWManager& manager = MakeAdManager();
        // Subscribing before any time is played means that no result can be missed.
        results = manager.OnRewardedAdResultCallback.Subscribe(
            [this](RWCallback result, const std::string& type, bool flag) { received.emplace_back(result, type, flag); });
        // The service starts a frame after analytics is seen ready, so a little play is needed
        // before a test can raise service events.
        Play(0.1);
        return manager;
    }

    // Kept in order of arrival. A test that loops over cases has to clear it between them.
    std::vector<Result> received;
    Engine::Subscription results;
};

// The start waits for a state and not for a delay: 5 s without analytics bring no call, and the
// second frame after it turns ready brings exactly one.
TEST_F(RWManagerTest, StartsTheServiceWithItsKeyOnceAnalyticsIsReadyAndAFrameMore) {
    analytics->SetReady(false);
    MakeAdManager("0123abcde");
    Play(5.0);
    EXPECT_EQ(ads->InitCalls(), 0);
    analytics->SetReady(true);
    Frame();
    EXPECT_EQ(ads->InitCalls(), 0) << "one more frame after analytics is ready";
    Frame();
    EXPECT_EQ(ads->InitCalls(), 1);
    EXPECT_EQ(ads->InitKey(), "0123abcde");
}

// Each delay is bracketed by two checks. The load is still absent at 0.45 s and present at 0.55 s,
// around the 0.5 s mark; the banner is hidden 0.9 s after loading and visible at 1.1 s, around the
// 1 s mark.
TEST_F(RWManagerTest, TheBannerLoadsHalfASecondAfterStartUpAndShowsWithItsBackdropASecondAfterLoading) {
    RWManager& manager = Started();
    manager.CreateBannerCanvas();
    ads->Initialized.Invoke();
    EXPECT_TRUE(manager.IsAdServiceInitialized);
    Play(0.45);
    EXPECT_EQ(ads->BannerLoads(), 0);
    Play(0.1);
    EXPECT_EQ(ads->BannerLoads(), 1);

    // The second delay counts from this event and not from the load request, so the test decides
    // when it begins.
    ads->AdLoaded.Invoke();
    EXPECT_TRUE(manager.isBannerLoaded);
    Play(0.9);
    EXPECT_FALSE(ads->BannerVisible());
    EXPECT_FALSE(manager.bannerCanvas->ActiveSelf()) << "the backdrop waits for the banner";
    Play(0.2);
    EXPECT_TRUE(ads->BannerVisible());
    EXPECT_TRUE(manager.bannerCanvas->ActiveSelf());
}

// Both kinds of advert are made available first, so the zero counts below come from test mode and
// not from an empty service.
TEST_F(RWManagerTest, TestModeGrantsEveryRewardAtOnceAndShowsNoAdvert) {
    RWManager::SetIsDebugAdsEnable(true);
    RWManager& manager = Started();
    ads->videoAvailable = true;
    ads->interstitialReady = true;

    // Starts as false, so the true checked below must have been written by the call.
    bool isRewardExist = false;
    manager.ShowRewarded("HELP", isRewardExist);
    EXPECT_TRUE(isRewardExist);
    EXPECT_EQ(received, (std::vector<Result>{{RWCallback::Success, "HELP", false}})) << "raised before returning";
    EXPECT_TRUE(manager.lastTriggeredRewardType.empty());
    EXPECT_EQ(ads->VideoShows(), 0);
    EXPECT_TRUE(analytics->Events().empty()) << "test mode reports nothing";

    manager.ShowInterstitial();
    ads->Initialized.Invoke();
    ads->AdLoaded.Invoke();
    // 3 s is longer than the 0.5 s load delay and the 1 s show delay together, so a banner that
    // was merely late would be caught.
    Play(3.0);
    EXPECT_EQ(ads->InterstitialShows(), 0);
    EXPECT_EQ(ads->BannerLoads(), 0);
    EXPECT_EQ(ads->BannerShows(), 0);
}

// The switch covers banners and interstitials but not rewarded videos, which a player asks for.
// The service events are raised all the same, to show that the manager ignores them for the
// banner.
TEST_F(RWManagerTest, WithAdsOffThereIsNoBannerNorInterstitialYetRewardedVideosPlay) {
    RWManager::SetIsAdsEnable(false);
    RWManager& manager = Started();
    manager.CreateBannerCanvas();
    ads->Initialized.Invoke();
    ads->AdLoaded.Invoke();
    Play(3.0);
    EXPECT_EQ(ads->BannerLoads(), 0);
    EXPECT_FALSE(ads->BannerVisible());
    EXPECT_FALSE(manager.bannerCanvas->ActiveSelf());

    ads->interstitialReady = true;
    manager.ShowInterstitial();
    EXPECT_EQ(ads->InterstitialShows(), 0);

    ads->videoAvailable = true;
    bool isRewardExist = false;
    manager.ShowRewarded("DAILY", isRewardExist);
    EXPECT_TRUE(isRewardExist);
    EXPECT_EQ(ads->VideoShows(), 1);
    EXPECT_TRUE(received.empty()) << "the result comes from the service";
    // Unlike test mode, which answers inside ShowRewarded, a real video has its result told when
    // the service reports the end.
    ads->RewardedVideoEnded.Invoke(RewardedVideoResult::Finished);
    EXPECT_EQ(received, (std::vector<Result>{{RWCallback::Success, "DAILY", false}}));
}

// Each row pairs a service outcome with the results told, the events in sending order and the log
// line. Finished sends rewarded_completed before rw-Success-ITEM3, while Skipped and Failed send a
// single rw-Fail-ITEM3.
TEST_F(RWManagerTest, EachVideoOutcomeReachesListenersAnalyticsAndTheLog) {
    struct Case {
        RewardedVideoResult result;
        std::vector<Result> told;
        std::vector<std::string> events;
        std::string line;
    };
    const std::vector<Case> cases{
        {RewardedVideoResult::Finished, {{RWCallback::Success, "ITEM3", false}}, {"rewarded_completed", "rw-Success-ITEM3"},
         "ITEM3 Processed With Success"},
        {RewardedVideoResult::Skipped, {{RWCallback::Fail, "ITEM3", false}}, {"rw-Fail-ITEM3"}, "ITEM3 Processed With Fail"},
        {RewardedVideoResult::Failed, {{RWCallback::Fail, "ITEM3", false}}, {"rw-Fail-ITEM3"}, "ITEM3 Processed With Fail"},
        // A result the game does not know tells nobody and counts as a failure.
        {static_cast<RewardedVideoResult>(7), {}, {"rw-Fail-ITEM3"}, "ITEM3 Processed With Fail"},
    };
    RWManager& manager = Started();
    ads->videoAvailable = true;
    // One manager serves all rows, so results and events are cleared and a new log capture is
    // opened on each pass; otherwise an earlier row's output could satisfy a later one.
    for (const Case& c : cases) {
        received.clear();
        analytics->Clear();
        const Engine::LogCapture log;
        manager.ShowRewarded("ITEM3");
        // The service's end event carries just an outcome, so the manager has to remember the
        // requested type while the video plays and forget it once the result is told.
        EXPECT_EQ(manager.lastTriggeredRewardType, "ITEM3");
        ads->RewardedVideoEnded.Invoke(c.result);
        EXPECT_EQ(received, c.told) << c.line;
        EXPECT_EQ(EventNames(), c.events) << c.line;
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
        EXPECT_TRUE(log.Contains("watching ad"));
        EXPECT_TRUE(manager.lastTriggeredRewardType.empty());
    }
}

TEST_F(RWManagerTest, NoVideoAvailableFailsAtOnceWithTheRequestedType) {
    RWManager& manager = Started();
    // Starts as true, the opposite of the expected answer, to prove that the call writes it on
    // failure too.
    bool isRewardExist = true;
    manager.ShowRewarded("claimed_move", isRewardExist);
    EXPECT_FALSE(isRewardExist);
    EXPECT_EQ(received, (std::vector<Result>{{RWCallback::Fail, "claimed_move", false}}));
    EXPECT_EQ(ads->VideoShows(), 0);
    // A request that never became a video is told to listeners but not to analytics, unlike a
    // video that was shown and then failed.
    EXPECT_TRUE(analytics->Events().empty());
    EXPECT_TRUE(manager.lastTriggeredRewardType.empty());
}

// The listener calls ShowRewarded from inside the result callback. Were the manager to clear
// lastTriggeredRewardType after telling its listeners, it would wipe the new UNDO; the event must
// still carry the old type, HELP.
TEST_F(RWManagerTest, ARequestMadeWhileAResultIsToldIsStillTracked) {
    RWManager& manager = Started();
    ads->videoAvailable = true;
    const Engine::Subscription retry = manager.OnRewardedAdResultCallback.Subscribe(
        [&manager](RWCallback result, const std::string& type, bool) {
            // The check on the type stops a failed retry from asking for another video without
            // end.
            if (result == RWCallback::Fail && type == "HELP") manager.ShowRewarded("UNDO");
        });
    manager.ShowRewarded("HELP");
    ads->RewardedVideoEnded.Invoke(RewardedVideoResult::Skipped);
    EXPECT_EQ(manager.lastTriggeredRewardType, "UNDO") << "the retry's video is the one now playing";
    EXPECT_EQ(EventNames(), std::vector<std::string>{"rw-Fail-HELP"});
}

TEST_F(RWManagerTest, AClosedInterstitialClearsTheLevelCountersAndStartsTheNextJourney) {
    RWManager& manager = Started();
    UserJourneyReporter& reporter = MakeReporter();
    reporter.Setup();
    // Setup has just sent the start event of journey 1; clearing leaves just the events that the
    // interstitial causes.
    analytics->Clear();
    UserJourneyReporter::State().JourneyLevel = 3;
    GlobalSettings::Current().InputCount = 5;
    GlobalSettings::Current().DeckCompletedCount = 2;
    ads->interstitialReady = true;

    const Engine::LogCapture log;
    manager.ShowInterstitial();
    EXPECT_TRUE(log.Contains("-----> Trying Show Inter"));
    EXPECT_EQ(ads->InterstitialShows(), 1);
    ads->InterstitialOpened.Invoke();
    EXPECT_FALSE(UserJourneyReporter::State().isJourneyClockRunning) << "the journey clock pauses while it shows";
    ads->InterstitialClosed.Invoke();
    EXPECT_EQ(GlobalSettings::Current().InputCount, 0);
    EXPECT_EQ(GlobalSettings::Current().DeckCompletedCount, 0);
    // The order matters here: closing starts the next journey first and reports inter_completed
    // after it. The number 003 comes from the JourneyLevel set above.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"003_journey_begin", "inter_completed"}));
    EXPECT_EQ(UserJourneyReporter::UserJourneyLatestReport(), "Journey_3_Started");
}

TEST_F(RWManagerTest, AVideoPausesThePacingUntilItsResult) {
    RWManager& manager = Started();
    UserJourneyReporter& reporter = MakeReporter();
    reporter.Setup();
    ads->videoAvailable = true;
    // The countdown moves in whole seconds, so 10.5 s of play reads as 10, and the extra half
    // second keeps the check away from a tick.
    Play(10.5);
    manager.ShowRewarded("HELP");
    ads->RewardedVideoShown.Invoke();
    EXPECT_FALSE(reporter.isCorRunning);
    EXPECT_FALSE(UserJourneyReporter::State().isJourneyClockRunning);
    Play(30.0);
    EXPECT_FLOAT_EQ(reporter.elapsedTime, 10.0f) << "the countdown stood still during the video";

    ads->RewardedVideoEnded.Invoke(RewardedVideoResult::Skipped);
    EXPECT_TRUE(reporter.isCorRunning) << "a skipped video lets the countdown go on";
    EXPECT_TRUE(UserJourneyReporter::State().isJourneyClockRunning);
    EXPECT_FLOAT_EQ(reporter.elapsedTime, 10.0f);

    // The same video is requested again, this time with a finished outcome: skipping kept the 10 s
    // already counted, finishing drops them.
    manager.ShowRewarded("HELP");
    ads->RewardedVideoShown.Invoke();
    ads->RewardedVideoEnded.Invoke(RewardedVideoResult::Finished);
    EXPECT_TRUE(reporter.isCorRunning);
    EXPECT_FLOAT_EQ(reporter.elapsedTime, 0.0f) << "a finished video starts the countdown over";
}

TEST_F(RWManagerTest, DebugOperationsShowAReadyInterstitialAndFakeAFailedVideo) {
    RWManager& manager = Started();
    // The first call finds no interstitial ready and must show nothing; the second, after one is
    // ready, must show exactly one.
    manager.TestInter();
    EXPECT_EQ(ads->InterstitialShows(), 0);
    ads->interstitialReady = true;
    const Engine::LogCapture log;
    manager.TestInter();
    EXPECT_EQ(ads->InterstitialShows(), 1);
    EXPECT_TRUE(log.Contains("-----> Show Inter"));

    manager.TestRewarded();
    // No reward was requested before this fake failure, so the type is empty.
    EXPECT_EQ(received, (std::vector<Result>{{RWCallback::Fail, "", false}}));
    EXPECT_FALSE(manager.isRwExits);
    // isRwExits turns true about 2 s after the call: still false at 1.9 s, true at 2.1 s.
    Play(1.9);
    EXPECT_FALSE(manager.isRwExits);
    Play(0.2);
    EXPECT_TRUE(manager.isRwExits);
}

TEST_F(RWManagerTest, TheBannerBackdropIsAnOverlayAt1004WithAStripAlongTheBottom) {
    RWManager& manager = MakeAdManager();
    manager.CreateBannerCanvas();
    // Holding the first canvas lets the second call be compared with it; a rebuilt canvas would be
    // a different object.
    const Engine::Ref<Engine::GameObject> first = manager.bannerCanvas;
    manager.CreateBannerCanvas();
    ASSERT_TRUE(first);
    EXPECT_EQ(manager.bannerCanvas, first) << "built only when missing";
    EXPECT_EQ(first->Name(), "BannerCanvas");
    EXPECT_EQ(first->GetTransform().Parent(), &manager.GetTransform());
    const auto* canvas = first->GetComponent<Engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->SortOrder(), 1004);
    EXPECT_FLOAT_EQ(canvas->MatchWidthOrHeight(), 1.0f);
    EXPECT_EQ(canvas->ReferenceResolution(), (Engine::Vector2{1125.0f, 2436.0f}));
    const Engine::Transform* image = first->GetTransform().Find("BannerImage");
    ASSERT_NE(image, nullptr);
    const auto* rect = Engine::RectTransform::Of(image->GetGameObject());
    // Anchors from (0, 0) to (1, 0) stretch the strip over the full width of the bottom edge, and
    // a pivot at the bottom centre makes its height grow upwards.
    EXPECT_EQ(rect->AnchorMin(), (Engine::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(rect->AnchorMax(), (Engine::Vector2{1.0f, 0.0f}));
    EXPECT_EQ(rect->Pivot(), (Engine::Vector2{0.5f, 0.0f}));
}

// The backdrop is exactly the banner's strip: on any screen it shows no
// band above the banner and leaves no gap at its sides.
TEST_F(RWManagerTest, TheBannerBackdropCoversExactlyTheBannersStrip) {
    RWManager& manager = MakeAdManager();
    manager.CreateBannerCanvas();
    Engine::GameObject* backdrop = manager.bannerCanvas.Get();
    ASSERT_NE(backdrop, nullptr);
    // The backdrop is created hidden and waits for a banner, so it is switched on by hand before
    // its rectangle is measured.
    backdrop->SetActive(true);
    // The desktop banner is built in the same world, so both strips are laid out against the same
    // screen size.
    const Engine::Ref<Engine::GameObject> banner = Engine::BuildAdBanner(world);
    ASSERT_TRUE(banner);
    const auto* image = Engine::RectTransform::Of(backdrop->GetTransform().Find("BannerImage")->GetGameObject());
    const auto* strip = Engine::RectTransform::Of(banner->GetTransform().Find("AdBannerStrip")->GetGameObject());
    // Portrait, landscape and very wide screens, since a strip scaled by another rule could match
    // on one shape and drift on the next.
    for (const Engine::Vector2 screen : {Engine::Vector2{540.0f, 960.0f}, Engine::Vector2{1920.0f, 1080.0f},
                                         Engine::Vector2{3440.0f, 1440.0f}}) {
        world.System<Engine::Screen>().SetSize(screen);
        const Engine::Rect under = image->ScreenRect();
        const Engine::Rect shown = strip->ScreenRect();
        // Positions count from the bottom of the screen, so y plus height is the top edge. At 1920
        // by 1080 the backdrop must start at x 0, be 1920 wide and end level with the banner, each
        // within half a pixel.
        EXPECT_NEAR(under.y + under.height, shown.y + shown.height, 0.5f) << "a band above the banner";
        EXPECT_NEAR(under.x, 0.0f, 0.5f);
        EXPECT_NEAR(under.width, screen.x, 0.5f);
        EXPECT_NEAR(under.y, 0.0f, 0.5f);
    }
    const auto* look = image->GetGameObject().GetComponent<Engine::Image>();
    ASSERT_NE(look, nullptr);
    EXPECT_LT(look->GetColor().r, 0.3f) << "the strip is dark, not a white band";
}

TEST_F(RWManagerTest, TimestampIsTheRealTimeClockInMilliseconds) {
    // The quarter second must survive as 250 ms, so the clock's fraction may not be cut off before
    // the multiplication by 1000. The product is far beyond a 32-bit integer.
    clock->Set(1700000000.25);
    EXPECT_DOUBLE_EQ(RWManager::Timestamp(), 1700000000250.0);
}

TEST(RWCallbackName, NamesBothResultsAndRefusesOthers) {
    EXPECT_EQ(RWCallbackName(RWCallback::Success), "Success");
    EXPECT_EQ(RWCallbackName(RWCallback::Fail), "Fail");
    EXPECT_THROW(static_cast<void>(RWCallbackName(static_cast<RWCallback>(2))), std::out_of_range);
}

TEST_F(RWManagerTest, KeepsItselfAliveAcrossSceneLoads) {
    // The scene builds nothing, so an instance found after the load can only be the one made
    // before it.
    world.RegisterScene("Game", [](Engine::World&) {});
    const Engine::Ref<RWManager> manager = &MakeAdManager();
    world.LoadScene("Game");
    Frame();
    EXPECT_EQ(RWManager::Instance(), manager.Get());
}

} // namespace

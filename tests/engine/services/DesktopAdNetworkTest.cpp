/*
 * Runs the desktop ad network inside a World and checks both what it announces and which objects
 * it puts on screen. The fixture subscribes to the network's notifications and writes a word for
 * each into a journal. A test creates the network, calls Init, moves the world's time on with
 * RunFor, then shows an advert and compares the journal. Loading needs Init first and then world
 * time, so the durations are chosen to land just before or just after a deadline.
 */
#include "engine/services/DesktopAdNetwork.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
namespace {

// Quick timings, so a test can step through every wait.
DesktopAdSettings QuickSettings() {
    // The three load times differ, so a test can tell from the moment of arrival which advert has
    // loaded.
    DesktopAdSettings settings;
    settings.initSeconds = 0.5f;
    settings.videoLoadSeconds = 2.0f;
    settings.interstitialLoadSeconds = 3.0f;
    settings.bannerLoadSeconds = 1.0f;
    settings.videoSeconds = 5.0f;
    return settings;
}

// A world with a desktop network in it, and a journal of the network's notifications.
class DesktopAdNetworkTest : public ::testing::Test {
protected:
    // Subscribing comes before Init, so the start-up notification cannot be missed. Without a
    // policy an advert waits for its countdown or a tap; with one it ends by itself.
    void Make(std::optional<AdPolicy> policy = std::nullopt) {
        network = std::make_unique<DesktopAdNetwork>(QuickSettings(), policy);
        subscriptions.push_back(network->Initialized.Subscribe([this] { journal.push_back("initialized"); }));
        subscriptions.push_back(network->AdLoaded.Subscribe([this] { journal.push_back("loaded"); }));
        subscriptions.push_back(network->InterstitialOpened.Subscribe([this] { journal.push_back("opened"); }));
        subscriptions.push_back(network->InterstitialClosed.Subscribe([this] { journal.push_back("closed"); }));
        subscriptions.push_back(network->RewardedVideoShown.Subscribe([this] { journal.push_back("shown"); }));
        // A result other than Finished or Skipped is written down as "failed".
        subscriptions.push_back(network->RewardedVideoEnded.Subscribe([this](RewardedVideoResult result) {
            journal.push_back(result == RewardedVideoResult::Finished  ? "finished"
                              : result == RewardedVideoResult::Skipped ? "skipped"
                                                                       : "failed");
        }));
    }
    // Started and with a video and an interstitial loaded.
    void MakeReady(std::optional<AdPolicy> policy = std::nullopt) {
        Make(policy);
        network->Init("85460dcd5");
        // Loading starts once the 0.5 s of start-up are over, so the video is there at 2.5 s and
        // the interstitial at 3.5 s; 3.6 s leaves a small margin. Clearing the journal then drops
        // "initialized", and tests see only what they cause themselves.
        world.RunFor(3.6f);
        journal.clear();
    }
    // The tap is queued as input and takes effect as the world steps. The limit of five steps
    // keeps a tap that is never consumed from hanging the test. A failed ASSERT leaves only this
    // helper, and the calling test carries on.
    void TapClose() {
        GameObject* close = world.FindObject("AdCloseButton");
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(input.TapObject(*close));
        for (int i = 0; i < 5 && input.HasQueuedInput(); ++i) world.Step();
    }
    // Returns a marker text when there is no label, so a comparison fails with a readable message
    // instead of following a null pointer.
    [[nodiscard]] std::string Countdown() const {
        const GameObject* label = world.FindObject("AdCountdown");
        return label != nullptr ? label->GetComponent<Text>()->GetText() : "(none)";
    }

    // Members are destroyed in reverse order, so the world must stay first: the network goes while
    // the world still exists, and the subscriptions go before the journal their callbacks write
    // to. The input reference also needs the world to be built already.
    World world;
    Input& input = world.System<Input>();
    std::unique_ptr<DesktopAdNetwork> network;
    std::vector<std::string> journal;
    std::vector<Subscription> subscriptions;
};

using Journal = std::vector<std::string>;

TEST_F(DesktopAdNetworkTest, StartsAfterItsInitTimeAndLoadsAdvertsAfterTheirLoadTimes) {
    Make();
    network->Init("85460dcd5");
    EXPECT_EQ(network->AppKey(), "85460dcd5");
    // Start-up takes 0.5 s, so 0.4 s is too early and 0.6 s in total is enough.
    world.RunFor(0.4f);
    EXPECT_FALSE(network->IsInitialized());
    world.RunFor(0.2f);
    EXPECT_TRUE(network->IsInitialized());
    EXPECT_EQ(journal, Journal{"initialized"});

    // The total is now 2.4 s, just short of the video's 2.5 s. The next two runs bring it to 2.6 s
    // and then 3.6 s, past the interstitial's 3.5 s.
    world.RunFor(1.8f);
    EXPECT_FALSE(network->IsRewardedVideoAvailable());
    world.RunFor(0.2f);
    EXPECT_TRUE(network->IsRewardedVideoAvailable()) << "2 s after start-up";
    EXPECT_FALSE(network->IsInterstitialReady());
    world.RunFor(1.0f);
    EXPECT_TRUE(network->IsInterstitialReady()) << "3 s after start-up";
}

TEST_F(DesktopAdNetworkTest, AVideoCountsDownOnAFullScreenAdvertAndFinishesAtTheEnd) {
    MakeReady();
    network->ShowRewardedVideo();
    // The notification arrives during the call itself, with no world step in between.
    EXPECT_EQ(journal, Journal{"shown"});
    EXPECT_FALSE(network->IsRewardedVideoAvailable()) << "a video plays once";
    const GameObject* screen = world.FindObject("AdScreen");
    ASSERT_NE(screen, nullptr);
    EXPECT_GT(screen->GetComponent<Canvas>()->SortOrder(), 1004) << "above the game's banner backdrop";
    EXPECT_EQ(Countdown(), "5");

    world.RunFor(2.0f);
    EXPECT_EQ(Countdown(), "3");
    // The total of 5.1 s is just past the 5 s video. The extra step below gives the world a chance
    // to remove the screen.
    world.RunFor(3.1f);
    EXPECT_EQ(journal, (Journal{"shown", "finished"}));
    world.Step();
    EXPECT_EQ(world.FindObject("AdScreen"), nullptr);

    // Loading the next video takes 2 s again, counted from the end of this one.
    world.RunFor(2.1f);
    EXPECT_TRUE(network->IsRewardedVideoAvailable()) << "the next video loads after the last one";
}

TEST_F(DesktopAdNetworkTest, ClosingAVideoEarlyIsASkip) {
    MakeReady();
    network->ShowRewardedVideo();
    world.RunFor(1.0f);
    TapClose();
    EXPECT_EQ(journal, (Journal{"shown", "skipped"}));
    // Ten seconds is well past the video's length, so a countdown left running would have added
    // "finished" to the journal.
    world.RunFor(10.0f);
    EXPECT_EQ(journal.size(), 2u) << "the skipped video's countdown is gone with it";
    EXPECT_EQ(world.FindObject("AdScreen"), nullptr);
}

TEST_F(DesktopAdNetworkTest, AnInterstitialStaysUntilClosed) {
    MakeReady();
    network->ShowInterstitial();
    EXPECT_EQ(journal, Journal{"opened"});
    EXPECT_EQ(world.FindObject("AdCountdown"), nullptr);
    // A minute passes without a change, since an interstitial has no end time of its own when
    // there is no policy.
    world.RunFor(60.0f);
    EXPECT_EQ(journal, Journal{"opened"});
    EXPECT_TRUE(network->IsShowingAdvert());
    TapClose();
    EXPECT_EQ(journal, (Journal{"opened", "closed"}));
    EXPECT_FALSE(network->IsShowingAdvert());
    EXPECT_FALSE(network->IsInterstitialReady());
    // Closing the advert starts a new load, which takes the usual 3 s.
    world.RunFor(3.1f);
    EXPECT_TRUE(network->IsInterstitialReady());
}

TEST_F(DesktopAdNetworkTest, AnAdvertOutlivesASceneLoad) {
    // The empty scene creates nothing, so an AdScreen that plays on can only be the one from
    // before the load.
    world.RegisterScene("Game", [](World&) {});
    MakeReady();
    network->ShowRewardedVideo();
    world.LoadScene("Game");
    world.RunFor(5.1f);
    EXPECT_EQ(journal, (Journal{"shown", "finished"})) << "the driver and the screen survive the load";
}

TEST_F(DesktopAdNetworkTest, NothingToShowMeansAFailedVideoAndNoInterstitial) {
    Make();
    network->Init("85460dcd5");
    // Start-up is over at 0.6 s but nothing has loaded yet. The video request is still answered,
    // with a failure, while the interstitial request stays silent.
    world.RunFor(0.6f);
    journal.clear();
    network->ShowRewardedVideo();
    network->ShowInterstitial();
    EXPECT_EQ(journal, Journal{"failed"});
    EXPECT_EQ(world.FindObject("AdScreen"), nullptr);
}

TEST_F(DesktopAdNetworkTest, TheBannerLoadsOnRequestAndShowsAsAStripAtTheBottom) {
    Make();
    network->Init("85460dcd5");
    // A request made before start-up is dropped, not kept for later, which is why LoadBanner is
    // called again below.
    network->LoadBanner();
    EXPECT_TRUE(journal.empty()) << "no banner before start-up";
    world.RunFor(0.6f);
    network->LoadBanner();
    // Showing ahead of the load is remembered: the banner appears when its 1 s load is over, with
    // no second ShowBanner.
    network->ShowBanner();
    EXPECT_EQ(world.FindObject("AdBanner"), nullptr) << "shown once loaded";
    world.RunFor(1.1f);
    EXPECT_EQ(journal, (Journal{"initialized", "loaded"}));
    const GameObject* banner = world.FindObject("AdBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_GT(banner->GetComponent<Canvas>()->SortOrder(), 1004);
    const auto point = input.ScreenPointOf(*world.FindObject("AdBannerStrip"));
    ASSERT_TRUE(point);
    // Screen points count upwards from the bottom edge, so a small y means low on the screen.
    EXPECT_LT(point->y, 200.0f) << "along the bottom edge";

    network->HideBanner();
    EXPECT_EQ(world.FindObject("AdBanner"), nullptr);
    // No time passes between hiding and showing, so the loaded banner is reused instead of loaded
    // again.
    network->ShowBanner();
    EXPECT_NE(world.FindObject("AdBanner"), nullptr);
}

TEST_F(DesktopAdNetworkTest, AHeadlessPolicyEndsEveryAdvertByItselfAfterItsDelay) {
    struct Case {
        AdOutcome outcome;
        Journal video;
        Journal interstitial;
    };
    // A failing advert never opens, so its video gives the single word "failed" and its
    // interstitial leaves the journal empty.
    for (const Case& c : {Case{AdOutcome::Finish, {"shown", "finished"}, {"opened", "closed"}},
                          Case{AdOutcome::Skip, {"shown", "skipped"}, {"opened", "closed"}},
                          Case{AdOutcome::Fail, {"failed"}, {}}}) {
        MakeReady(AdPolicy{c.outcome, 1.0f});
        network->ShowRewardedVideo();
        world.RunFor(0.9f);
        // The final word is the one still to come at 0.9 s: for a finished video one of two words
        // is there, for a failing one none of one.
        EXPECT_EQ(journal.size(), c.video.size() - 1) << "nothing ends before the delay";
        world.RunFor(0.2f);
        EXPECT_EQ(journal, c.video);
        journal.clear();
        network->ShowInterstitial();
        world.RunFor(1.1f);
        EXPECT_EQ(journal, c.interstitial);
        world.Step();
        EXPECT_EQ(world.FindObject("AdScreen"), nullptr);
        // The cases share one world, so the old network has to be gone before MakeReady builds the
        // next and looks up objects by the same names.
        network.reset();
        subscriptions.clear();
    }
}

TEST_F(DesktopAdNetworkTest, WithNothingToFillNoAdvertEverLoads) {
    Make(AdPolicy{AdOutcome::Unavailable, 0.0f});
    network->Init("85460dcd5");
    world.RunFor(0.6f);
    network->LoadBanner();
    network->ShowBanner();
    world.RunFor(60.0f);
    EXPECT_TRUE(network->IsInitialized());
    EXPECT_FALSE(network->IsRewardedVideoAvailable());
    EXPECT_FALSE(network->IsInterstitialReady());
    EXPECT_EQ(world.FindObject("AdBanner"), nullptr);
    // Neither the banner request nor a minute of waiting produced "loaded"; start-up itself still
    // succeeds.
    EXPECT_EQ(journal, Journal{"initialized"});
}

TEST_F(DesktopAdNetworkTest, ANetworkRemovedMidAdvertTakesItsObjectsWithIt) {
    MakeReady();
    network->ShowRewardedVideo();
    network.reset();
    world.Step();
    EXPECT_EQ(world.FindObject("AdScreen"), nullptr);
    EXPECT_EQ(world.FindObject("AdNetwork"), nullptr);
    // Time runs on without the network, so a callback left behind in the world would get its
    // chance to reach the destroyed object here.
    world.RunFor(1.0f);
}

} // namespace
} // namespace Engine

/*
 * Runs AnalyticsManager in a simulated world and notes when its start-up hooks fire. The sequence
 * waits until 2 s have passed, until the service is ready or 999 s are over, and until remote
 * configuration has loaded. It then sets up the journeys and asks for the game scene one frame
 * later. Further tests cover a missing hook, a scene load and the start of the social SDK.
 */
#include "ads/AnalyticsManager.h"

#include "AdsTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/SocialSdk.h"
#include "shell/RemoteConfigsManager.h"

#include <cstdint>
#include <optional>

namespace Kiln::Analytics {
namespace {

// When a start-up hook ran: game time and frame number.
struct Moment {
    double time = 0.0;
    std::int64_t frame = 0;
};

class AnalyticsStartUpTest : public AdsTest::AnalyticsTest {
protected:
    // Remote configuration has loaded in this run unless a test says otherwise.
    AnalyticsStartUpTest() { RemoteConfigsValues::Of(world).isRemoteConfigLoaded = true; }
    // Runs after each test, also where no SDK was installed, so one left by the social SDK test
    // cannot reach the next test.
    ~AnalyticsStartUpTest() override { Engine::Services::Remove<Engine::SocialSdk>(); }

    // The splash's analytics facade, its hooks noting when they ran.
    AnalyticsManager& MakeManager() {
        // Adding the component already starts the social SDK, before any frame runs, so services
        // must be in place by now. The hooks are first needed about 2 s later and can be set
        // afterwards.
        AnalyticsManager& manager = world.CreateObject("Analytics").AddComponent<AnalyticsManager>();
        manager.startUpHooks.setupUserJourney = [this] { journeySetUp = Now(); };
        manager.startUpHooks.loadGamePlayScene = [this] { gameSceneRequested = Now(); };
        return manager;
    }
    [[nodiscard]] Moment Now() const { return {world.Time().time, world.Time().frameCount}; }

    Engine::World world;
    // Empty until the hook has run, which tells "not yet" apart from a run at time zero.
    std::optional<Moment> journeySetUp;
    std::optional<Moment> gameSceneRequested;
};

constexpr double frame = Engine::FixedStep;

TEST_F(AnalyticsStartUpTest, WithEverythingReadyTheGameSceneIsAskedForAboutTwoSecondsInPlusOneFrame) {
    MakeManager();
    world.RunFor(1.9f);
    EXPECT_FALSE(journeySetUp) << "the splash lasts at least 2 s";

    world.RunFor(0.2f);
    ASSERT_TRUE(journeySetUp);
    EXPECT_GE(journeySetUp->time, 2.0);
    // The hook runs on a frame boundary, so it can be up to one frame late; the extra half frame
    // leaves room for rounding.
    EXPECT_LE(journeySetUp->time, 2.0 + 1.5 * frame) << "in the frame after the 2 s have passed";
    ASSERT_TRUE(gameSceneRequested);
    EXPECT_EQ(gameSceneRequested->frame, journeySetUp->frame + 1) << "one frame after the journeys' set-up";
}

TEST_F(AnalyticsStartUpTest, ASlowServiceHoldsTheSplashUntilItIsReady) {
    analytics->SetReady(false);
    MakeManager();
    world.RunFor(5.0f);
    EXPECT_FALSE(journeySetUp);

    analytics->SetReady(true);
    world.RunFor(0.1f);
    ASSERT_TRUE(journeySetUp);
    // Had the 2 s begun only once the service was ready, the hook would run at about 7 s. A bound
    // just above 5 s shows that the two waits overlap.
    EXPECT_LE(journeySetUp->time, 5.0 + 3 * frame) << "the 2 s were spent while waiting for the service";
}

TEST_F(AnalyticsStartUpTest, AServiceThatNeverGetsReadyIsGivenUpAfter999Seconds) {
    analytics->SetReady(false);
    MakeManager();
    // 998.9 s and the 0.2 s after it bracket the 999 s limit, so giving up too early fails here
    // and giving up too late fails below.
    world.RunFor(998.9f);
    EXPECT_FALSE(journeySetUp);

    world.RunFor(0.2f);
    ASSERT_TRUE(journeySetUp);
    EXPECT_GE(journeySetUp->time, 999.0);
    EXPECT_LE(journeySetUp->time, 999.0 + 2.5 * frame);
    ASSERT_TRUE(gameSceneRequested);
}

TEST_F(AnalyticsStartUpTest, WithoutRemoteConfigurationTheSplashNeverEnds) {
    RemoteConfigsManager::Values().isRemoteConfigLoaded = false;
    MakeManager();
    // Goes well past the 999 s after which a slow service is given up, to show that the wait for
    // remote configuration does not share that limit.
    world.RunFor(1200.0f);
    EXPECT_FALSE(journeySetUp);
    EXPECT_FALSE(gameSceneRequested);

    RemoteConfigsManager::Values().isRemoteConfigLoaded = true;
    world.RunFor(0.1f);
    ASSERT_TRUE(journeySetUp);
    ASSERT_TRUE(gameSceneRequested);
    EXPECT_EQ(gameSceneRequested->frame, journeySetUp->frame + 1);
}

TEST_F(AnalyticsStartUpTest, AMissingHookIsReportedAndTheSequenceGoesOn) {
    AnalyticsManager& manager = MakeManager();
    manager.startUpHooks.setupUserJourney = nullptr;
    const Engine::LogCapture log;
    world.RunFor(2.5f);
    EXPECT_TRUE(log.Contains("pacing journeys", Engine::LogLevel::Warning));
    EXPECT_TRUE(gameSceneRequested);
}

TEST_F(AnalyticsStartUpTest, KeepsItselfAliveAcrossSceneLoads) {
    world.RegisterScene("Game", [](Engine::World&) {});
    const Engine::Ref<AnalyticsManager> manager = &MakeManager();
    world.LoadScene("Game");
    world.Step();
    EXPECT_TRUE(manager);
}

TEST_F(AnalyticsStartUpTest, SocialSdkIsStartedAndToldOfTheActivation) {
    struct Case {
        bool initialized;
        bool initSucceeds;
        int initCalls;
        int activateCalls;
    };
    // An SDK that is already initialized gets no init call and one activation. Otherwise init is
    // called once, and activation follows only if it succeeds; a failure logs a warning instead.
    for (const Case c : {Case{true, true, 0, 1}, Case{false, true, 1, 1}, Case{false, false, 1, 0}}) {
        auto sdk = std::make_unique<Engine::ScriptedSocialSdk>(c.initialized, c.initSucceeds);
        // Keeps the counters readable after ownership moves to the registry; it must not be used
        // once the next round installs another SDK.
        const Engine::ScriptedSocialSdk& social = *sdk;
        Engine::Services::Set<Engine::SocialSdk>(std::move(sdk));
        const Engine::LogCapture log;
        MakeManager();
        EXPECT_EQ(social.InitCalls(), c.initCalls);
        EXPECT_EQ(social.ActivateCalls(), c.activateCalls);
        EXPECT_EQ(log.Contains("social SDK failed", Engine::LogLevel::Warning), !c.initSucceeds);
    }
}

} // namespace
} // namespace Kiln::Analytics

/*
 * Checks a scene manager component by running it in a small simulated world and looking at the
 * active scene, the recorded scene type, the log and a scripted review service. The base fixture
 * installs a preference store and scene settings as services, then builds a world that starts in a
 * splash scene and holds the manager. Tests ask the manager for a load and step the world to let
 * it happen, so the number of frames run before an assertion matters. The review tests add a
 * service whose answers arrive only when the test finishes the pending request by hand.
 */
#include "shell/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/services/ReviewService.h"
#include "engine/tweens/Tweens.h"
#include "shell/GameSettings.h"
#include "shell/GlobalSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kiln::SceneManagement {
namespace {

using Main::Scripts::GlobalSettings::GlobalSettings;
using Main::Scripts::GlobalSettings::SceneType;

// A world with a splash, a game and a meta scene, each holding one object
// named after the scene, and the scene settings that name them by path.
class GameManagerTest : public ::testing::Test {
protected:
    // The services are installed before the manager is created, so it can find them both while it
    // is being added and later when it loads a scene.
    GameManagerTest() {
        Engine::Services::Set<Engine::PreferenceStore>(std::make_unique<Engine::MemoryPreferenceStore>());
        auto settings = std::make_unique<GameSettingsSO>();
        SceneLoadSettingsSO scenes;
        scenes.levelSelectScene = SceneReference("Scenes/Meta.scene");
        // Scenes are registered below by bare name and set here by path. They meet because a
        // reference to Scenes/Game.scene has the name Game.
        scenes.gameSceneList = {SceneReference("Scenes/Game.scene")};
        settings->SelectedSceneLoadSettings = scenes;
        Engine::Services::Set<GameSettingsSO>(std::move(settings));
        for (const std::string name : {"Splash", "Game", "Meta"}) {
            // The name is captured by value because the builder runs when the scene is loaded,
            // after this loop variable is gone.
            world.RegisterScene(name, [name](Engine::World& w) { w.CreateObject(name + " root"); });
        }
        world.LoadScene("Splash");
        // Created after Splash is loaded, so the manager has to outlive a change of scene to stay
        // usable in the tests.
        manager = &world.CreateObject("GameManager").AddComponent<GameManager>();
        GlobalSettings::Current().LoadedSceneType = SceneType::GameScene;
    }
    // This body runs before the members are destroyed, so the world and its manager still exist
    // when the services are taken out. Removal keeps one test's services from reaching the next.
    ~GameManagerTest() override {
        GlobalSettings::Current().LoadedSceneType = SceneType::GameScene;
        Engine::Services::Remove<GameSettingsSO>();
        Engine::Services::Remove<Engine::ReviewService>();
        Engine::Services::Remove<Engine::PreferenceStore>();
    }

    [[nodiscard]] std::string ActiveScene() { return world.ActiveScene().Name(); }

    Engine::World world;
    GameManager* manager = nullptr;
};

TEST_F(GameManagerTest, KeepsItselfAliveAndAsksForSixtyFrames) {
    EXPECT_EQ(world.TargetFrameRate(), 60);
    manager->LoadGamePlayScene();
    world.RunFor(0.5f);
    ASSERT_EQ(ActiveScene(), "Game");
    EXPECT_EQ(GameManager::Instance(), manager);
}

TEST_F(GameManagerTest, LoadsTheGameSceneAFrameLaterAndRaisesTheLoadedNotification) {
    int loaded = 0;
    const Engine::Subscription listening = manager->OnGameSceneLoaded.Subscribe([&loaded] { ++loaded; });
    // The fixture already recorded GameScene, so another value is set first; otherwise the check
    // after the call would pass without any change. The new type is expected at once, before the
    // scene itself has changed.
    GlobalSettings::Current().LoadedSceneType = SceneType::RoomScene;
    manager->LoadGamePlayScene();
    EXPECT_EQ(GlobalSettings::Current().LoadedSceneType, SceneType::GameScene);
    // One frame is not enough to switch scenes. The later half second is 30 frames at 60 per
    // second, which leaves ample room for the load.
    world.Step();
    EXPECT_EQ(ActiveScene(), "Splash");
    world.RunFor(0.5f);
    EXPECT_EQ(ActiveScene(), "Game");
    EXPECT_NE(world.FindObject("Game root"), nullptr);
    EXPECT_EQ(world.FindObject("Splash root"), nullptr);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(manager->AsyncOperation()->IsDone());
}

// The type passed to the call, the type recorded before it and the type expected afterwards.
struct MetaCase {
    SceneType requested;
    SceneType before;
    SceneType after;
};

class MetaSceneTest : public GameManagerTest, public ::testing::WithParamInterface<MetaCase> {};

TEST_P(MetaSceneTest, LoadsTheMetaSceneAndRecordsOnlyMetaKinds) {
    GlobalSettings::Current().LoadedSceneType = GetParam().before;
    manager->LoadAdventureScene(GetParam().requested);
    world.RunFor(0.5f);
    EXPECT_EQ(ActiveScene(), "Meta");
    EXPECT_EQ(GlobalSettings::Current().LoadedSceneType, GetParam().after);
}

// The last two rows ask for GameScene. With RoomScene recorded the result stays RoomScene, so the
// request loads the meta scene but does not overwrite the record.
INSTANTIATE_TEST_SUITE_P(Kinds, MetaSceneTest,
                         ::testing::Values(MetaCase{SceneType::AdventureScene, SceneType::GameScene,
                                                    SceneType::AdventureScene},
                                           MetaCase{SceneType::RoomScene, SceneType::GameScene, SceneType::RoomScene},
                                           MetaCase{SceneType::GameScene, SceneType::RoomScene, SceneType::RoomScene},
                                           MetaCase{SceneType::GameScene, SceneType::GameScene,
                                                    SceneType::GameScene}));

TEST_F(GameManagerTest, FinishesTheLeftSceneTweensBeforeLoading) {
    Engine::GameObject& mover = world.CreateObject("mover");
    bool completed = false;
    // Ten seconds long and stepped for one frame, so it can reach 4 and complete only if the load
    // forces it to its end.
    Engine::Tweens::LocalMoveX(mover.GetTransform(), 4.0f, 10.0f).OnComplete([&completed] { completed = true; });
    // A loop count of -1 covers a tween that is not expected to finish by itself; the active count
    // of zero shows that it is dropped too.
    Engine::Tweens::LocalMoveY(mover.GetTransform(), 1.0f, 1.0f).SetLoops(-1);
    world.Step();

    manager->LoadGamePlayScene();
    // No frame runs between the call and these checks, so the tweens must be settled inside the
    // call itself.
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(mover.GetTransform().LocalPosition().x, 4.0f);
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 0u);
}

TEST_F(GameManagerTest, WithoutSceneSettingsNothingLoads) {
    Engine::Services::Remove<GameSettingsSO>();
    // A second manager is created after the settings are removed, because the fixture's own
    // manager was built while they were present.
    GameManager& bare = world.CreateObject("Bare").AddComponent<GameManager>();
    const Engine::LogCapture log;
    bare.LoadGamePlayScene();
    world.RunFor(0.5f);
    EXPECT_EQ(ActiveScene(), "Splash");
    EXPECT_TRUE(log.Contains("no scene to load", Engine::LogLevel::Error));
}

TEST_F(GameManagerTest, RateUsCountsAsShownOnlyWhenSomethingStoredRated) {
    EXPECT_FALSE(GameManager::IsRateUsShown());
    Engine::Preferences().SetInt("Rated", 1);
    EXPECT_TRUE(GameManager::IsRateUsShown());
}

class ReviewTest : public GameManagerTest {
protected:
    ReviewTest() {
        // The raw pointer is taken before ownership moves to the service registry. It stays usable
        // until the base fixture's destructor removes the service.
        auto service = std::make_unique<Engine::ScriptedReviewService>();
        review = service.get();
        Engine::Services::Set<Engine::ReviewService>(std::move(service));
    }
    Engine::ScriptedReviewService* review = nullptr;
    Engine::LogCapture log;
};

TEST_F(ReviewTest, LaunchesTheFlowWithTheTokenTheStoreGave) {
    manager->RequestStoreReviewPrompt();
    EXPECT_TRUE(log.Contains("ReviewReviewReviewReviewReviewReview"));
    ASSERT_NE(review->LastRequest(), nullptr);
    // The request is still pending, so a frame passing must not start the review flow. Finishing
    // it with token-7 lets the next frames launch the flow with that same token.
    world.Step();
    EXPECT_EQ(review->LastLaunch(), nullptr);
    review->LastRequest()->Finish({"token-7", ""});
    world.RunFor(0.1f);
    ASSERT_NE(review->LastLaunch(), nullptr);
    EXPECT_EQ(review->LaunchedToken(), "token-7");
    review->LastLaunch()->Finish({"ReviewFlowFailed"});
    world.Step();
    EXPECT_TRUE(log.Contains("(Android Review) ReviewFlowFailed"));
    EXPECT_FALSE(GameManager::IsRateUsShown());
}

TEST_F(ReviewTest, ARequestErrorIsLoggedAndNothingLaunches) {
    manager->RequestStoreReviewPrompt();
    review->LastRequest()->Finish({"", "PlayStoreNotFound"});
    // The same wait is long enough for a launch in the successful case, so a null launch here
    // shows that the error ended the sequence.
    world.RunFor(0.1f);
    EXPECT_TRUE(log.Contains("(Android Request) PlayStoreNotFound"));
    EXPECT_EQ(review->LastLaunch(), nullptr);
}

} // namespace
} // namespace Kiln::SceneManagement

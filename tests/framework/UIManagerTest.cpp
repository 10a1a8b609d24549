/*
 * Checks the interface root, which shows the screen that belongs to the current scene kind, finds
 * screens by type and builds debug controls when a flag asks for them. The scene kind and the flag
 * live in settings shared by the whole process, so a test sets them, steps the world and then
 * reads what the root did. Both are put back afterwards, since the next test would otherwise start
 * from them.
 */
#include "framework/UIManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/BouncyButton.h"
#include "framework/SceneScreen.h"
#include "shell/GlobalSettings.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

namespace Kiln::UI {
namespace {

using Main::Scripts::GlobalSettings::GlobalSettings;
using Main::Scripts::GlobalSettings::SceneType;

// Each kind becomes a type of its own, so a lookup by screen type can tell the three apart.
template <SceneType Kind>
class KindScreen final : public SceneScreen {
public:
    [[nodiscard]] SceneType ShownIn() const override { return Kind; }
};
using GameScreen = KindScreen<SceneType::GameScene>;
using MapScreen = KindScreen<SceneType::AdventureScene>;
using RoomScreen = KindScreen<SceneType::RoomScene>;

// An interface root with one screen of each scene kind, all three shown as
// authored, and a hidden panel deeper down.
class UIManagerTest : public ::testing::Test {
protected:
    // The screens are made as children of the manager's object, which already exists because
    // members are initialised before this body runs.
    UIManagerTest() {
        Engine::Transform& root = manager.GetTransform();
        game = &world.CreateObject("Game", &root).AddComponent<GameScreen>();
        map = &world.CreateObject("Map", &root).AddComponent<MapScreen>();
        room = &world.CreateObject("Room", &root).AddComponent<RoomScreen>();
    }
    // Runs after each test, including the one that stores a kind outside the valid range, so that
    // value does not reach the next.
    ~UIManagerTest() override { GlobalSettings::Current().LoadedSceneType = SceneType::GameScene; }

    // Reads the screen's own flag, without regard to its parents.
    [[nodiscard]] static bool Shown(const SceneScreen& screen) { return screen.GetGameObject().ActiveSelf(); }

    Engine::World world;
    // Built from the world, so it has to stay declared after it.
    UIManager& manager = world.CreateObject("UIManager").AddComponent<UIManager>();
    GameScreen* game = nullptr;
    MapScreen* map = nullptr;
    RoomScreen* room = nullptr;
};

// All three start active, so the step has to hide two of them, not just show one.
TEST_F(UIManagerTest, ShowsOnlyTheScreenOfTheSceneKindLastAskedFor) {
    GlobalSettings::Current().LoadedSceneType = SceneType::RoomScene;
    world.Step();
    EXPECT_FALSE(Shown(*game));
    EXPECT_FALSE(Shown(*map));
    EXPECT_TRUE(Shown(*room));
}

// No screen here answers to 3. The root does not fall back to some other screen: the exception
// comes out of the step.
TEST_F(UIManagerTest, ASceneKindOutsideTheThreeIsAnError) {
    GlobalSettings::Current().LoadedSceneType = static_cast<SceneType>(3);
    EXPECT_THROW(world.Step(), std::out_of_range);
}

// The screen is inactive before the first lookup, so a search limited to active objects would miss
// it. The second call has to give the same screen, and neither may log.
TEST_F(UIManagerTest, FindsHiddenScreensAndRemembersThem) {
    game->GetGameObject().SetActive(false);
    const Engine::LogCapture log;
    EXPECT_EQ(manager.Screen<GameScreen>("GameScreen missing !"), game);
    EXPECT_EQ(manager.Screen<GameScreen>("GameScreen missing !"), game);
    EXPECT_EQ(log.Count("missing"), 0);
}

TEST_F(UIManagerTest, AMissingScreenIsLoggedAndNothingReturned) {
    world.Destroy(room->GetGameObject());
    world.Step();
    // Starts after the step, so the message found below can only come from the lookup.
    const Engine::LogCapture log;
    EXPECT_EQ(manager.Screen<RoomScreen>("RoomUI missing !"), nullptr);
    EXPECT_TRUE(log.Contains("RoomUI missing !"));
}

// The debug control of that caption, or nullptr.
BouncyButton* DebugControl(const UIManager& manager, std::string_view caption) {
    // The control's object bears its caption as its name, which is what Find goes by.
    const Engine::Transform* control = manager.GetTransform().Find(caption);
    return control != nullptr ? control->GetGameObject().GetComponent<BouncyButton>() : nullptr;
}

TEST_F(UIManagerTest, TheDebugUserGetsThreeControlsThatRunTheirActions) {
    const bool saved = UIManagerTunables::Current().IsEnabledDebugUser;
    UIManagerTunables::Current().IsEnabledDebugUser = true;
    int timeScaleClicks = 0;
    manager.debugActions.timeScale = [&timeScaleClicks] { ++timeScaleClicks; };
    world.Step();
    // Restored before the first ASSERT, which could leave the test early with the flag still on.
    // The controls are already built by then.
    UIManagerTunables::Current().IsEnabledDebugUser = saved;

    ASSERT_NE(DebugControl(manager, "Ads Toggle"), nullptr);
    ASSERT_NE(DebugControl(manager, "Add 10 Star"), nullptr);
    ASSERT_NE(DebugControl(manager, "Time Scale"), nullptr);
    DebugControl(manager, "Time Scale")->OnClick.Invoke();
    // A control the scene gave no action does nothing.
    DebugControl(manager, "Ads Toggle")->OnClick.Invoke();
    // Exactly one: the control without an action must neither throw nor run another control's
    // action.
    EXPECT_EQ(timeScaleClicks, 1);
}

// Relies on the flag being off by default, and so on the test above having restored it.
TEST_F(UIManagerTest, WithoutTheDebugUserThereAreNoDebugControls) {
    world.Step();
    EXPECT_EQ(DebugControl(manager, "Time Scale"), nullptr);
}

} // namespace
} // namespace Kiln::UI

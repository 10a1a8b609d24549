/*
 * Builds the splash scene in two steps: one object carrying the manager components, then a camera
 * and a canvas with the loading screen. The managers are wired together here, as they are added:
 * remote configuration gets the level settings and the room items' tables, and the analytics
 * start-up gets a hook that loads the game play scene. The loading screen is given its elements
 * first and set up last.
 */
#include "scenes/Scenes.h"

#include "scenes/InterfaceParts.h"

#include "ads/AnalyticsManager.h"
#include "economy/TimeManager.h"
#include "puzzle/LevelStarThresholds.h"
#include "rewards/RewardSounds.h"
#include "ads/RWManager.h"
#include "ads/UserJourneyReporter.h"
#include "engine/ui/Camera.h"
#include "engine/ui/InterfaceBuilder.h"
#include "framework/ScreenLayout.h"
#include "shell/GameManager.h"
#include "shell/HapticManager.h"
#include "shell/LevelSettingsRemote.h"
#include "shell/RemoteConfigsManager.h"
#include "shell/SplashLoadingScreen.h"

namespace Huedeck::Scenes {

namespace {

using namespace InterfaceParts;

// One object for every manager that outlives the splash, so that they live
// exactly as long as each other.
void BuildManagers(Engine::World& world, const GameContent& content) {
    Engine::GameObject& managers = world.CreateObject("GameManager");
    managers.AddComponent<Kiln::SceneManagement::GameManager>();
    auto& levelSettings = managers.AddComponent<LevelSettingsRemote>();
    levelSettings.levelDataList = std::make_shared<Main::Scripts::GamePlay::LevelStarThresholds>(content.levels);
    auto& remote = managers.AddComponent<RemoteConfigsManager>();
    // A plain pointer to a component on the same object, so the two must stay together: moving the
    // level settings to an object with a shorter life would leave this pointer dangling.
    remote.levelSettingsRemote = &levelSettings;
    // The room items' tables, which "RoomItemData" replaces entry by entry.
    remote.itemData.assign(content.roomItems.begin(), content.roomItems.end());
    auto& adManager = managers.AddComponent<RWManager>();
    adManager.appKey = content.adAppKey;
    adManager.CreateBannerCanvas();
    managers.AddComponent<UserJourneyReporter>();
    auto& analytics = managers.AddComponent<Kiln::Analytics::AnalyticsManager>();
    // The hook captures nothing and looks the manager up when it runs, so it holds no pointer that
    // could go stale; if there is no instance at that moment, the call does nothing.
    analytics.startUpHooks.loadGamePlayScene = [] {
        if (auto* manager = Kiln::SceneManagement::GameManager::Instance()) manager->LoadGamePlayScene();
    };
    managers.AddComponent<Kiln::Haptic::HapticManager>();
    managers.AddComponent<Main::Scripts::Managers::TimeManager>();
    managers.AddComponent<Main::Scripts::UserInterface::RewardSounds>();
}

void BuildLoadingScreen(Engine::World& world) {
    Engine::GameObject& camera = world.CreateObject("Splash Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Engine::Camera>().SetBackgroundColor(Kiln::UI::Parts::Night);

    Engine::Canvas& canvas = Engine::CreateCanvas(world, "SplashCanvas");
    // Fitted to the screen's shape, so that a wide window shows the whole splash.
    canvas.GetGameObject().AddComponent<Kiln::UI::ScreenLayout>().canvas = &canvas;
    Engine::RectTransform& root = Cover(world, "SplashLoadingScreen", canvas.GetTransform());
    // The icon, name and loading text are assigned to the screen's fields before Setup runs,
    // because Setup fills in the icon and name. Keep any new element above that call too.
    auto& screen = root.GetGameObject().AddComponent<Kiln::SceneManagement::SplashLoadingScreen>();
    constexpr Engine::Vector2 kCentre{0.5f, 0.5f};
    screen.gameIconAnimation = &Paint(Place(world, "Icon", root.GetTransform(), kCentre, {0.0f, 300.0f}, {420.0f, 420.0f}),
                                      kButtonColor, false);
    screen.productNameText = &Label(Place(world, "ProductName", root.GetTransform(), kCentre, {0.0f, -30.0f}, {1000.0f, 160.0f}),
                                    "", 110.0f);
    // Anchored to the middle of the bottom edge, unlike the icon and name, which are anchored to
    // the centre. On a taller canvas the text therefore keeps its offset of 260 from the bottom
    // while the other two move with the centre.
    screen.loadingText = &Label(Place(world, "Loading", root.GetTransform(), {0.5f, 0.0f}, {0.0f, 260.0f}, {700.0f, 100.0f}),
                                "", 56.0f);
    screen.duration = 1.2f;
    // Laying the scene out fills in the product's icon and name, as the editor would.
    screen.Setup();
}

} // namespace

void BuildSplashScene(Engine::World& world, const GameContent& content) {
    BuildManagers(world, content);
    BuildLoadingScreen(world);
}

} // namespace Huedeck::Scenes

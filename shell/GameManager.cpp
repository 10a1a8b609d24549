/*
 * Both public load calls end the running tweens, take a scene name from the settings copied in
 * Awake and pass it to StartLoad, which starts the load routine only for a scene the world has.
 * That routine holds activation back until enough of the scene is loaded, and the subscription
 * made in Awake then raises OnGameSceneLoaded. The review flow is a separate routine that shares
 * no state with loading.
 */
#include "shell/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Services.h"
#include "engine/services/ReviewService.h"
#include "engine/tweens/Tweens.h"
#include "shell/GameSettings.h"
#include "shell/GlobalSettings.h"

namespace Kiln::SceneManagement {

using Main::Scripts::GlobalSettings::GlobalSettings;
using Main::Scripts::GlobalSettings::SceneType;

bool GameManager::IsRateUsShown() { return Engine::Preferences().HasKey("Rated"); }

void GameManager::Awake() {
    Engine::World& world = GetWorld();
    // The root is kept rather than this object alone, so the whole hierarchy it sits in survives.
    world.DontDestroyOnLoad(GetGameObject().GetTransform().Root().GetGameObject());
    // The settings are copied once here, so a scene list chosen later does not reach this manager.
    // With none selected, the optional stays empty and each load request ends in StartLoad's
    // error.
    if (const SceneLoadSettingsSO* settings = GameSettings::SelectedSceneLoadSettings()) {
        sceneLoadSettingsSo = *settings;
    }
    world.SetTargetFrameRate(60);
    sceneLoaded = world.SceneLoaded.Subscribe([this](Engine::Scene&) { OnGameSceneLoaded.Invoke(); });
}

void GameManager::LoadAdventureScene(SceneType type) {
    if (type == SceneType::RoomScene || type == SceneType::AdventureScene) GlobalSettings::Current().LoadedSceneType = type;
    FinishAllTweens();
    std::optional<std::string> name;
    if (sceneLoadSettingsSo) name = sceneLoadSettingsSo->levelSelectScene.Name();
    StartLoad(name);
}

void GameManager::LoadGamePlayScene() {
    GlobalSettings::Current().LoadedSceneType = SceneType::GameScene;
    FinishAllTweens();
    std::optional<std::string> name;
    // Calling front() on an empty list is undefined, so an empty list leaves the name unset, just
    // as missing settings do.
    if (sceneLoadSettingsSo && !sceneLoadSettingsSo->gameSceneList.empty()) {
        name = sceneLoadSettingsSo->gameSceneList.front().Name();
    }
    StartLoad(name);
}

void GameManager::FinishAllTweens() {
    // Completing must come first, because once the tweens are cleared there is nothing left to
    // bring to its end values.
    Engine::Tweens::CompleteAll();
    Engine::Tweens::Clear();
}

void GameManager::StartLoad(const std::optional<std::string>& sceneName) {
    // Without scene settings there is nothing to load; say so instead of failing later.
    if (!sceneName || !GetWorld().HasScene(*sceneName)) {
        Engine::Log::Error("GameManager: no scene to load: " + sceneName.value_or("(no scene settings)"));
        return;
    }
    StartRoutine(StartLoadSceneProcess(*sceneName));
}

// The name is taken by value because the routine runs on after StartLoad has returned, and a
// reference could dangle by then.
Engine::Routine GameManager::StartLoadSceneProcess(std::string sceneName) {
    co_await Engine::NextFrame();
    asyncOperation = GetWorld().LoadSceneAsync(sceneName);
    // Activation is held back here, and the loop below releases it.
    asyncOperation->SetAllowSceneActivation(false);
    float minimumTime = 0.0f;
    // With minimumTime starting at 0, a first frame of 0.016 s makes it -0.016, so progress alone
    // decides when the scene activates. A positive start would hold the scene back for at least
    // that long.
    while (!asyncOperation->IsDone() || minimumTime > 0.0f) {
        minimumTime -= GetWorld().Time().deltaTime;
        if (asyncOperation->Progress() >= 0.9f && minimumTime <= 0.0f) asyncOperation->SetAllowSceneActivation(true);
        co_await Engine::NextFrame();
    }
    co_await Engine::NextFrame();
}

void GameManager::RequestStoreReviewPrompt() { StartRoutine(ReviewFlow()); }

Engine::Routine GameManager::ReviewFlow() {
    Engine::Log::Info("ReviewReviewReviewReviewReviewReview");
    // The facility is looked up at each step: a service pointer is not kept across frames.
    Engine::ReviewService* reviewManager = Engine::Services::Find<Engine::ReviewService>();
    if (reviewManager == nullptr) co_return;
    const Engine::ReviewRequest request = reviewManager->RequestReviewFlow();
    // Capturing by reference works across the wait because the request lives in the routine's own
    // frame.
    co_await Engine::WaitUntil([&request] { return request->IsDone(); });
    if (!request->GetResult().Succeeded()) {
        Engine::Log::Info("(Android Request) " + request->GetResult().errorCode);
        co_return;
    }
    playReviewInfo = request->GetResult().token;
    co_await Engine::NextFrame();
    reviewManager = Engine::Services::Find<Engine::ReviewService>();
    if (reviewManager == nullptr) co_return;
    const Engine::ReviewLaunch launch = reviewManager->LaunchReviewFlow(playReviewInfo);
    co_await Engine::WaitUntil([&launch] { return launch->IsDone(); });
    // The token is dropped once the launch is done, whether it succeeded or not.
    playReviewInfo.clear();
    if (!launch->GetResult().Succeeded()) Engine::Log::Info("(Android Review) " + launch->GetResult().errorCode);
}

} // namespace Kiln::SceneManagement

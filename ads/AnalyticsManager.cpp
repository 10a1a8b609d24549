#include "ads/AnalyticsManager.h"

#include "ads/UserJourneyReporter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/SocialSdk.h"
#include "shell/RemoteConfigsManager.h"

namespace Kiln::Analytics {

namespace {
constexpr double minimumSplashSeconds = 2.0;
constexpr double analyticsTimeoutSeconds = 999.0;

// A program without an analytics service has nothing to wait for.
bool AnalyticsReady() {
    const auto* service = Engine::Services::Find<Engine::AnalyticsService>();
    return service == nullptr || service->IsReady();
}

void RunHook(const std::function<void()>& hook, std::string_view missing) {
    if (hook) {
        hook();
        return;
    }
    Engine::Log::Warning("AnalyticsManager: no hook to " + std::string(missing));
}
} // namespace

void AnalyticsManager::Awake() {
    if (auto* sdk = Engine::Services::Find<Engine::SocialSdk>()) {
        if (sdk->IsInitialized()) {
            sdk->ActivateApp();
        } else {
            sdk->Init(InitCallback);
        }
    }
    GetWorld().DontDestroyOnLoad(GetGameObject());
}

void AnalyticsManager::InitCallback(bool succeeded) {
    if (!succeeded) {
        Engine::Log::Warning("The social SDK failed to initialise; app activation is not reported");
        return;
    }
    if (auto* sdk = Engine::Services::Find<Engine::SocialSdk>()) sdk->ActivateApp();
}

void AnalyticsManager::SetUpUserJourney() {
    UserJourneyReporter* reporter = UserJourneyReporter::Instance();
    if (reporter == nullptr) {
        Engine::Log::Warning("AnalyticsManager: no UserJourneyReporter; the pacing journeys do not run");
        return;
    }
    reporter->Setup();
}

void AnalyticsManager::Start() { StartRoutine(LoadLevelScene()); }

Engine::Routine AnalyticsManager::LoadLevelScene() {
    // Counted in double: a float loses whole seconds over the 999 s of frame times.
    double timer = minimumSplashSeconds;
    double timeout = analyticsTimeoutSeconds;
    // The time spent waiting for the service counts towards the splash's minimum.
    while (!AnalyticsReady()) {
        const double frameTime = GetWorld().Time().deltaTime;
        timeout -= frameTime;
        timer -= frameTime;
        if (timeout < 0.0) break;
        co_await Engine::NextFrame{};
    }
    while (timer > 0.0) {
        timer -= GetWorld().Time().deltaTime;
        co_await Engine::NextFrame{};
    }
    // No time-out: every gameplay scene must see the final tunables. Values
    // already applied cost no extra frame.
    if (!RemoteConfigsManager::Values().isRemoteConfigLoaded) {
        co_await Engine::WaitUntil([] { return RemoteConfigsManager::Values().isRemoteConfigLoaded; });
    }
    RunHook(startUpHooks.setupUserJourney, "set up the pacing journeys");
    co_await Engine::NextFrame{};
    RunHook(startUpHooks.loadGamePlayScene, "load the game scene; the splash stays");
}

} // namespace Kiln::Analytics

/*
 * Connects the game to the ad service. Start runs a routine that waits for analytics, subscribes
 * to the service's events and then starts it; those events drive the banner load and pause or
 * resume the journey reporter. A rewarded request is answered at once by RaiseResult in test mode
 * or when no video is available, and otherwise by OnRewardedVideoEnded once the video is over.
 * Both paths share lastTriggeredRewardType and requestCount, which show whether a listener has
 * made a new request meanwhile.
 */
#include "ads/RWManager.h"

#include "ads/AnalyticsManager.h"
#include "ads/UserJourneyReporter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/RealTimeClock.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/services/AnalyticsService.h"
#include "shell/GlobalSettings.h"
#include "shell/Helper.h"

#include <stdexcept>

namespace {
using Kiln::Analytics::AnalyticsManager;
using Kiln::Utilities::Helper;
using Main::Scripts::GlobalSettings::GlobalSettings;

constexpr float bannerLoadDelaySeconds = 0.5f;
constexpr float rwExistsPauseSeconds = 2.0f;

bool Flag(const std::string& key, bool defaultValue) {
    // The switch is stored as an integer, and any value other than 0 reads as on.
    return Engine::Preferences().GetInt(key, defaultValue ? 1 : 0) != 0;
}

void SetFlag(const std::string& key, bool value) { Engine::Preferences().SetInt(key, value ? 1 : 0); }

// A program without an analytics service has nothing to wait for.
bool AnalyticsReady() {
    const auto* service = Engine::Services::Find<Engine::AnalyticsService>();
    return service == nullptr || service->IsReady();
}

// Adverts may appear: switched on and not in test mode.
bool AdvertsShown() { return RWManager::IsAdsEnable() && !RWManager::IsDebugAdsEnable(); }
} // namespace

std::string_view RWCallbackName(RWCallback result) {
    switch (result) {
    case RWCallback::Success:
        return "Success";
    case RWCallback::Fail:
        return "Fail";
    }
    throw std::out_of_range("RWCallback out of range: " + std::to_string(static_cast<int>(result)));
}

bool RWManager::IsAdsEnable() { return Flag("IsAdsEnable", true); }
void RWManager::SetIsAdsEnable(bool value) { SetFlag("IsAdsEnable", value); }
bool RWManager::IsDebugAdsEnable() { return Flag("IsDebugAdsEnable", false); }
void RWManager::SetIsDebugAdsEnable(bool value) { SetFlag("IsDebugAdsEnable", value); }

double RWManager::Timestamp() { return Engine::RealTime().Now() * 1000.0; }

Engine::AdService* RWManager::Service() { return Engine::Services::Find<Engine::AdService>(); }

void RWManager::Awake() { GetWorld().DontDestroyOnLoad(GetGameObject()); }

void RWManager::Start() { StartRoutine(StartUp()); }

Engine::Routine RWManager::StartUp() {
    // This wait has no time-out, unlike the splash's: the ad service is not started while an
    // installed analytics service is unready.
    co_await Engine::WaitUntil(AnalyticsReady);
    co_await Engine::NextFrame{};
    Engine::AdService* service = Service();
    if (service == nullptr) {
        Engine::Log::Warning("RWManager: no ad service; rewarded requests fail and no advert is shown");
        co_return;
    }
    // Listening before starting the service: a service that answers at once is still heard.
    Subscribe(*service);
    service->Init(appKey);
    // Runs as a routine of its own. With adverts on, it waits for isBannerLoaded, which OnAdLoaded
    // sets after the load that OnInitialized requests.
    StartRoutine(BannerStep());
}

void RWManager::Subscribe(Engine::AdService& service) {
    // The handlers capture this, so the subscriptions are kept in members of the manager: dropping
    // one ends the listening.
    initializedSubscription = service.Initialized.Subscribe([this] { OnInitialized(); });
    rewardedEndedSubscription =
        service.RewardedVideoEnded.Subscribe([this](Engine::RewardedVideoResult result) { OnRewardedVideoEnded(result); });
    adLoadedSubscription = service.AdLoaded.Subscribe([this] { OnAdLoaded(); });
    interstitialClosedSubscription = service.InterstitialClosed.Subscribe([this] { OnInterstitialClosed(); });
    interstitialOpenedSubscription = service.InterstitialOpened.Subscribe([this] { OnInterstitialOpened(); });
    rewardedShownSubscription = service.RewardedVideoShown.Subscribe([this] { OnRewardedVideoShown(); });
}

void RWManager::OnInitialized() {
    IsAdServiceInitialized = true;
    if (!AdvertsShown()) return;
    Helper::InvokeAction(
        *this,
        [] {
            // The switch may have been turned off during the delay.
            if (!IsAdsEnable()) return;
            if (auto* service = Service()) service->LoadBanner();
        },
        bannerLoadDelaySeconds);
}

void RWManager::OnAdLoaded() {
    // A load may finish after adverts were switched off, so the banner is hidden again here.
    if (!IsAdsEnable()) SetBannerActive(false);
    isBannerLoaded = true;
}

void RWManager::ShowInterstitial() {
    if (!AdvertsShown()) return;
    Engine::Log::Info("-----> Trying Show Inter");
    Engine::AdService* service = Service();
    if (service != nullptr && service->IsInterstitialReady()) service->ShowInterstitial();
}

void RWManager::OnInterstitialOpened() {
    if (UserJourneyReporter::Instance() != nullptr) UserJourneyReporter::PauseTimer();
}

void RWManager::OnInterstitialClosed() {
    UserJourneyReporter* reporter = UserJourneyReporter::Instance();
    if (reporter != nullptr) reporter->Continue();
    // Both counters restart after an interstitial, whether or not a reporter exists.
    GlobalSettings::Current().InputCount = 0;
    GlobalSettings::Current().DeckCompletedCount = 0;
    if (reporter != nullptr) reporter->LogUserJourneyStartEvent(true);
    AnalyticsManager::LogInterCompletedEvent();
}

void RWManager::OnRewardedVideoShown() {
    if (UserJourneyReporter* reporter = UserJourneyReporter::Instance()) {
        UserJourneyReporter::PauseTimer();
        reporter->Pause();
    }
}

bool RWManager::IsRewardedVideoAvailable() const {
    // In test mode every request succeeds at once, so there is always a video to offer.
    if (IsDebugAdsEnable()) return true;
    // Outside test mode, true also means that a service exists; ShowRewarded relies on this.
    const Engine::AdService* service = Service();
    return service != nullptr && service->IsRewardedVideoAvailable();
}

void RWManager::ShowRewarded(const std::string& rewardType) {
    bool isRewardExist = false;
    ShowRewarded(rewardType, isRewardExist);
}

void RWManager::ShowRewarded(const std::string& rewardType, bool& isRewardExist) {
    isRewardExist = false;
    // Counted before any result is raised, so that a request made from inside a listener changes
    // the number its caller compares.
    ++requestCount;
    lastTriggeredRewardType = rewardType;
    if (IsDebugAdsEnable()) {
        // Set before the result is raised, because the listeners run inside that call, before
        // ShowRewarded returns.
        isRewardExist = true;
        RaiseResult(RWCallback::Success, rewardType);
        return;
    }
    if (IsRewardedVideoAvailable()) {
        Engine::Log::Info("watching ad");
        isRewardExist = true;
        // Needs no null check: test mode has returned above, so the availability test has just
        // found a service.
        Service()->ShowRewardedVideo();
        Engine::Log::Info("RewardedVideoAvailable ");
        return;
    }
    RaiseResult(RWCallback::Fail, rewardType);
}

void RWManager::OnRewardedVideoEnded(Engine::RewardedVideoResult result) {
    UserJourneyReporter* reporter = UserJourneyReporter::Instance();
    if (reporter != nullptr) UserJourneyReporter::PlayTimer();
    // A copy: a listener may start the next request while this result is told.
    const std::string rewardType = lastTriggeredRewardType;
    // Remembers which request this result belongs to, for the comparison at the end.
    const std::uint64_t request = requestCount;
    RWCallback outcome = RWCallback::Fail;
    switch (result) {
    case Engine::RewardedVideoResult::Failed:
    case Engine::RewardedVideoResult::Skipped:
        // The countdown stopped when the video showed; it goes on where it
        // was, else the pacing would wait for the next loss of focus.
        if (reporter != nullptr && !reporter->isCorRunning) reporter->Continue();
        OnRewardedAdResultCallback.Invoke(RWCallback::Fail, rewardType, false);
        break;
    case Engine::RewardedVideoResult::Finished:
        // A finished video resets the reporter's timer, whereas a failed or skipped one lets the
        // countdown go on.
        if (reporter != nullptr) reporter->ResetTimer();
        outcome = RWCallback::Success;
        OnRewardedAdResultCallback.Invoke(RWCallback::Success, rewardType, false);
        AnalyticsManager::LogRewardedCompletedEvent();
        break;
    default:
        // Not a result the game knows: nobody is told, and it counts as a failure.
        break;
    }
    AnalyticsManager::LogRewardEvent(rewardType, std::string(RWCallbackName(outcome)));
    Engine::Log::Info(rewardType + " Processed With " + std::string(RWCallbackName(outcome)));
    // If this was request 5 and a listener started request 6, the numbers differ and the new type
    // string stays. Clearing it regardless would leave the result of request 6 without its type.
    if (requestCount == request) lastTriggeredRewardType.clear();
}

// Answers a request for which no video was shown, so it leaves the reporter's timer alone and
// sends no analytics event.
void RWManager::RaiseResult(RWCallback result, const std::string& rewardType) {
    const std::uint64_t request = requestCount;
    OnRewardedAdResultCallback.Invoke(result, rewardType, false);
    if (requestCount == request) lastTriggeredRewardType.clear();
}

void RWManager::TestInter() {
    Engine::AdService* service = Service();
    // Checks neither stored switch, unlike ShowInterstitial, so it can show an interstitial with
    // adverts off or in test mode.
    if (service == nullptr || !service->IsInterstitialReady()) return;
    Engine::Log::Info("-----> Show Inter");
    service->ShowInterstitial();
}

void RWManager::TestRewarded() {
    OnRewardedAdResultCallback.Invoke(RWCallback::Fail, "", false);
    isRwExits = false;
    // Stops an earlier pause that is still running. With calls at 0 and 1.5 seconds the flag
    // returns at 3.5; without the stop, the first call would set it at 2.
    restoreRwExists.Stop();
    restoreRwExists = Helper::InvokeAction(*this, [this] { isRwExits = true; }, rwExistsPauseSeconds);
}

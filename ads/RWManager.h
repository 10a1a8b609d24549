#pragma once

#include "ads/RWCallback.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/services/AdService.h"
#include "shell/Singleton.h"

#include <cstdint>
#include <string>

namespace Engine {
class GameObject;
}

// The game's only door to the ad service. It starts the service, keeps the
// banner at the bottom of the screen, shows interstitials when the pacing
// asks for one, and shows rewarded videos for every feature that offers a
// reward, telling all listeners the outcome with the reward's type string.
// Listeners subscribe to OnRewardedAdResultCallback while they are shown
// and act only on results carrying their own type string.
//
// Two stored switches steer it, read at every use: "IsAdsEnable" (adverts
// on; rewarded videos ignore it) and "IsDebugAdsEnable" (test mode: no
// advert is shown, every rewarded request succeeds at once, no banner and
// no interstitial). It keeps its object alive across scene loads.
class RWManager final : public Kiln::Utilities::Singleton<RWManager> {
public:
    // The ad service's application key; the program sets it from its settings.
    std::string appKey;
    // Raised once per rewarded request: the result, the request's type
    // string, and a flag that is always false.
    Engine::Event<RWCallback, const std::string&, bool> OnRewardedAdResultCallback;
    // Type string of the rewarded request in progress; empty when none.
    std::string lastTriggeredRewardType;
    // The backdrop shown together with the banner (CreateBannerCanvas).
    Engine::Ref<Engine::GameObject> bannerCanvas;
    // The ad service has reported that it is initialised.
    bool IsAdServiceInitialized = false;
    // The ad service has loaded a banner.
    bool isBannerLoaded = false;
    // Cleared for 2 s by TestRewarded.
    bool isRwExits = true;

    // Adverts may be shown ("IsAdsEnable", default true).
    [[nodiscard]] static bool IsAdsEnable();
    static void SetIsAdsEnable(bool value);
    // Test mode ("IsDebugAdsEnable", default false).
    [[nodiscard]] static bool IsDebugAdsEnable();
    static void SetIsDebugAdsEnable(bool value);

    // Requests a rewarded video for `rewardType`. isRewardExist becomes true
    // when a video is playing (its result follows) or test mode granted the
    // reward at once; false when no video was available, in which case Fail
    // has already been raised.
    void ShowRewarded(const std::string& rewardType, bool& isRewardExist);
    // The same request, for callers that only listen for the result.
    void ShowRewarded(const std::string& rewardType);
    // Whether the ad service has a rewarded video to show.
    [[nodiscard]] bool IsRewardedVideoAvailable() const;
    // Shows an interstitial when adverts are on, test mode is off and one is
    // ready; otherwise nothing happens. Only the pacing calls it.
    void ShowInterstitial();
    // Shows or hides the banner and its backdrop together.
    void SetBannerActive(bool value);
    // Milliseconds since 1970-01-01 00:00 UTC, from the real-time clock.
    [[nodiscard]] static double Timestamp();
    // Builds the banner backdrop "BannerCanvas" under the manager when it
    // has none: an overlay layer drawn at 1004 with the strip "BannerImage"
    // along the bottom edge. It starts hidden; the banner shows it.
    void CreateBannerCanvas();

    // Debug: shows an interstitial if one is ready.
    void TestInter();
    // Debug: raises Fail with an empty type and clears isRwExits for 2 s.
    void TestRewarded();

protected:
    void Awake() override;
    void Start() override;

private:
    [[nodiscard]] static Engine::AdService* Service();
    // Raises the result for `rewardType` and forgets the request, unless a
    // listener made a new request meanwhile.
    void RaiseResult(RWCallback result, const std::string& rewardType);

    Engine::Routine StartUp();
    Engine::Routine BannerStep();
    void Subscribe(Engine::AdService& service);
    void OnInitialized();
    void OnAdLoaded();
    void OnInterstitialOpened();
    void OnInterstitialClosed();
    void OnRewardedVideoShown();
    void OnRewardedVideoEnded(Engine::RewardedVideoResult result);

    Engine::Subscription initializedSubscription;
    Engine::Subscription rewardedEndedSubscription;
    Engine::Subscription adLoadedSubscription;
    Engine::Subscription interstitialClosedSubscription;
    Engine::Subscription interstitialOpenedSubscription;
    Engine::Subscription rewardedShownSubscription;
    Engine::RoutineHandle restoreRwExists;
    // Counts rewarded requests, so a result knows whether another request followed it.
    std::uint64_t requestCount = 0;
};

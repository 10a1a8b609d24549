#pragma once

#include "engine/core/Event.h"

#include <string>

namespace Engine {

// How a rewarded video ended, as the ad service reports it.
enum class RewardedVideoResult { Failed, Skipped, Finished };

// The ad mediation service: rewarded videos, interstitials and a banner.
// Every call returns at once; what takes time (starting, loading, the
// player watching) comes back later through the notifications, always on
// the main thread, during a frame.
class AdService {
public:
    virtual ~AdService() = default;

    // Starts the service with the game's application key; Initialized follows.
    virtual void Init(const std::string& appKey) = 0;

    // Whether an interstitial is loaded and can be shown now.
    [[nodiscard]] virtual bool IsInterstitialReady() const = 0;
    // Shows the loaded interstitial: InterstitialOpened, later InterstitialClosed.
    virtual void ShowInterstitial() = 0;

    // Whether a rewarded video is loaded and can be shown now.
    [[nodiscard]] virtual bool IsRewardedVideoAvailable() const = 0;
    // Shows the loaded rewarded video: RewardedVideoShown, later RewardedVideoEnded.
    virtual void ShowRewardedVideo() = 0;

    // Starts loading a banner; AdLoaded follows once one is in.
    virtual void LoadBanner() = 0;
    // Shows the banner strip at the bottom of the screen, once it is loaded.
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;

    // The service has started.
    Event<> Initialized;
    // A rewarded video ended: failed to play, closed early, or watched to the end.
    Event<RewardedVideoResult> RewardedVideoEnded;
    // An advert was loaded (the banner).
    Event<> AdLoaded;
    Event<> InterstitialOpened;
    Event<> InterstitialClosed;
    // A rewarded video started playing.
    Event<> RewardedVideoShown;

protected:
    AdService() = default;
};

} // namespace Engine

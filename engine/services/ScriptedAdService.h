/*
 * Stands in for an ad network by recording calls and reporting flags. Requests only change
 * counters, the stored key and the banner flag; they raise no notification and leave the two
 * availability flags alone. A test therefore sets the flags, lets the game call in, raises the
 * events it wants and reads the counters.
 */
#pragma once

#include "engine/services/AdService.h"

#include <string>

namespace Engine {

// The ad service for tests: availability is what the test sets, every
// request is counted, and the notifications are raised by the test
// itself (they are public events).
class ScriptedAdService final : public AdService {
public:
    void Init(const std::string& appKey) override {
        ++initCalls;
        // Only the latest key is kept, while the counter shows repeated calls.
        initKey = appKey;
    }
    [[nodiscard]] bool IsInterstitialReady() const override { return interstitialReady; }
    // Counted even when interstitialReady is false, so a show made without checking first is
    // visible to the test.
    void ShowInterstitial() override { ++interstitialShows; }
    [[nodiscard]] bool IsRewardedVideoAvailable() const override { return videoAvailable; }
    void ShowRewardedVideo() override { ++videoShows; }
    void LoadBanner() override { ++bannerLoads; }
    void ShowBanner() override {
        ++bannerShows;
        // Visible at once, whether or not LoadBanner was called.
        bannerVisible = true;
    }
    void HideBanner() override { bannerVisible = false; }

    // Showing an advert does not clear these; they hold until the test changes them.
    bool interstitialReady = false;
    bool videoAvailable = false;

    [[nodiscard]] int InitCalls() const noexcept { return initCalls; }
    [[nodiscard]] const std::string& InitKey() const noexcept { return initKey; }
    [[nodiscard]] int InterstitialShows() const noexcept { return interstitialShows; }
    [[nodiscard]] int VideoShows() const noexcept { return videoShows; }
    [[nodiscard]] int BannerLoads() const noexcept { return bannerLoads; }
    [[nodiscard]] int BannerShows() const noexcept { return bannerShows; }
    [[nodiscard]] bool BannerVisible() const noexcept { return bannerVisible; }

private:
    std::string initKey;
    int initCalls = 0;
    int interstitialShows = 0;
    int videoShows = 0;
    int bannerLoads = 0;
    int bannerShows = 0;
    bool bannerVisible = false;
};

} // namespace Engine

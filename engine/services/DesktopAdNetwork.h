#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/services/AdService.h"
#include "engine/services/DesktopAdScreens.h"
#include "engine/services/DesktopAdSettings.h"

#include <optional>
#include <string>

namespace Engine {

class DesktopAdNetwork;

// Gives the desktop ad network its frames: a component kept alive across
// scene loads in the world the network was started in.
class DesktopAdNetworkDriver final : public Component {
public:
    explicit DesktopAdNetworkDriver(DesktopAdNetwork& owner) : network(&owner) {}
    // The network is going away; the driver stops calling it.
    void Detach() noexcept { network = nullptr; }

protected:
    void Update() override;

private:
    DesktopAdNetwork* network;
};

// An ad network for desktop runs, with no network behind it. Videos and
// interstitials become available some seconds after start-up and after
// each one shown (DesktopAdSettings). A rewarded video is a full-screen
// advert with a countdown: closing it early is a skip, reaching the end
// finishes it. An interstitial is a full-screen advert that stays until
// closed. The banner is a strip along the bottom edge. All of them are
// interface objects (DesktopAdScreens), drawn by whatever draws the
// interface, so the front-end needs to know nothing about adverts.
//
// With a policy (headless runs) nobody is watching: each advert ends by
// itself with the policy's outcome after its delay, and the Unavailable
// outcome means nothing ever loads. The network needs a World: it works in
// the current one when started and rebuilds its driver when that world is gone.
class DesktopAdNetwork final : public AdService {
public:
    explicit DesktopAdNetwork(DesktopAdSettings settings = {}, std::optional<AdPolicy> policy = std::nullopt);
    ~DesktopAdNetwork() override;
    DesktopAdNetwork(const DesktopAdNetwork&) = delete;
    DesktopAdNetwork& operator=(const DesktopAdNetwork&) = delete;

    void Init(const std::string& appKey) override;
    [[nodiscard]] bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial() override;
    [[nodiscard]] bool IsRewardedVideoAvailable() const override { return videoAvailable; }
    void ShowRewardedVideo() override;
    void LoadBanner() override;
    void ShowBanner() override;
    void HideBanner() override;

    // The key the network was started with.
    [[nodiscard]] const std::string& AppKey() const noexcept { return appKey; }
    [[nodiscard]] bool IsInitialized() const noexcept { return initialized; }
    // Whether an advert screen is up.
    [[nodiscard]] bool IsShowingAdvert() const noexcept { return showing != Showing::Nothing; }

    // Advances every wait of the network by real seconds; its driver calls it every frame.
    void Tick(float seconds);

private:
    enum class Showing { Nothing, Video, FailingVideo, Interstitial };

    [[nodiscard]] bool Unavailable() const noexcept;
    [[nodiscard]] World* EnsureDriver();
    void Loaded();
    void StartVideoLoad();
    void StartInterstitialLoad();
    void CountDown(float seconds);
    // Shows the whole seconds left on a video's countdown.
    void RefreshCountdown();
    // Ends the advert on screen as its close button or its countdown ends it.
    void CloseClicked();
    void EndVideo(RewardedVideoResult result);
    void EndInterstitial();
    void RemoveScreen();
    void UpdateBanner();

    DesktopAdSettings settings;
    std::optional<AdPolicy> policy;
    std::string appKey;
    Ref<DesktopAdNetworkDriver> driver;

    std::optional<float> initLeft;
    std::optional<float> videoLoadLeft;
    std::optional<float> interstitialLoadLeft;
    std::optional<float> bannerLoadLeft;
    bool initialized = false;
    bool videoAvailable = false;
    bool interstitialReady = false;
    bool bannerLoaded = false;
    bool bannerWanted = false;

    Showing showing = Showing::Nothing;
    // Seconds until the advert on screen ends by itself, when it does.
    std::optional<float> showLeft;
    int shownSeconds = -1;
    AdScreen screen;
    Subscription closeClicked;
    Ref<GameObject> banner;
};

} // namespace Engine

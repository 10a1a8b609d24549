/*
 * Plays the part of an ad network using timers alone. Each wait is an optional count of seconds
 * left, empty when nothing is being waited for, and the driver component feeds Tick once a frame.
 * Init starts the first wait, whose end starts the video and interstitial loads; a finished load
 * sets the flag that the matching Show call uses up. One advert at a time is recorded in
 * `showing`, and ending it clears the screen, starts the next load and then notifies. The banner
 * runs beside this, with its own load and flags.
 */
#include "engine/services/DesktopAdNetwork.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace Engine {

namespace {
// Counts a wait down; true once, in the tick it runs out.
bool Elapse(std::optional<float>& left, float seconds) {
    // An empty wait is idle, not finished, so it reports nothing.
    if (!left) return false;
    *left -= seconds;
    // With 0.5 seconds left and ticks of 0.2, the wait goes to about 0.3, 0.1 and -0.1, and the
    // third tick reports the end. A wait of 0 ends on its first tick, not when it is set.
    if (*left > 0.0f) return false;
    // Emptying the wait is what keeps the next tick from reporting the same end again.
    left.reset();
    return true;
}

void DestroyObject(const Ref<GameObject>& object) {
    // The reference is empty when the object was never built or has already gone, and then there
    // is nothing to destroy.
    if (GameObject* alive = object.Get()) alive->GetWorld().Destroy(*alive);
}
} // namespace

void DesktopAdNetworkDriver::Update() {
    // Unscaled time keeps adverts running while the game's own time is slowed or stopped.
    if (network != nullptr) network->Tick(GetWorld().Time().unscaledDeltaTime);
}

DesktopAdNetwork::DesktopAdNetwork(DesktopAdSettings adSettings, std::optional<AdPolicy> adPolicy)
    : settings(adSettings), policy(adPolicy) {}

DesktopAdNetwork::~DesktopAdNetwork() {
    // The driver holds a plain pointer to this network, so it is cleared before the driver's
    // object is destroyed; an Update arriving afterwards then does nothing.
    if (DesktopAdNetworkDriver* alive = driver.Get()) {
        alive->Detach();
        DestroyObject(&alive->GetGameObject());
    }
    DestroyObject(screen.root);
    DestroyObject(banner);
}

bool DesktopAdNetwork::Unavailable() const noexcept {
    return policy && policy->outcome == AdOutcome::Unavailable;
}

World* DesktopAdNetwork::EnsureDriver() {
    // A living driver decides the world, even if another one is current by now. Only when it is
    // gone is a new driver made in the current world.
    if (DesktopAdNetworkDriver* alive = driver.Get()) return &alive->GetWorld();
    World* world = World::Current();
    if (world == nullptr) {
        Log::Warning("Desktop ad network: no world to run in; adverts stay where they are");
        return nullptr;
    }
    GameObject& object = world->CreateObject("AdNetwork");
    world->DontDestroyOnLoad(object);
    driver = &object.AddComponent<DesktopAdNetworkDriver>(*this);
    return world;
}

void DesktopAdNetwork::Init(const std::string& key) {
    appKey = key;
    Log::Info("Desktop ad network starting with app key \"" + key + "\"");
    // A repeated call replaces the key but does not restart the wait. If there was no world,
    // `initLeft` stays empty, so a later Init can still start the network.
    if (initialized || initLeft) return;
    if (EnsureDriver() != nullptr) initLeft = settings.initSeconds;
}

void DesktopAdNetwork::Tick(float seconds) {
    // Loaded sets the video and interstitial waits before the next lines run, so this tick's
    // seconds already count towards them. Loads started by an advert ending in CountDown begin
    // counting on the next tick.
    if (Elapse(initLeft, seconds)) Loaded();
    if (Elapse(videoLoadLeft, seconds)) videoAvailable = true;
    if (Elapse(interstitialLoadLeft, seconds)) interstitialReady = true;
    if (Elapse(bannerLoadLeft, seconds)) {
        // Set before UpdateBanner, which reads it: a ShowBanner made during the load takes effect
        // here.
        bannerLoaded = true;
        UpdateBanner();
        AdLoaded.Invoke();
    }
    CountDown(seconds);
}

void DesktopAdNetwork::Loaded() {
    // Set before Initialized is raised, because LoadBanner refuses to work until then and a
    // handler may well call it.
    initialized = true;
    StartVideoLoad();
    StartInterstitialLoad();
    Initialized.Invoke();
}

void DesktopAdNetwork::StartVideoLoad() {
    // With the Unavailable outcome the wait is never set, so `videoAvailable` never becomes true.
    if (!Unavailable()) videoLoadLeft = settings.videoLoadSeconds;
}

void DesktopAdNetwork::StartInterstitialLoad() {
    if (!Unavailable()) interstitialLoadLeft = settings.interstitialLoadSeconds;
}

void DesktopAdNetwork::ShowRewardedVideo() {
    if (!videoAvailable || showing != Showing::Nothing) {
        Log::Warning("Desktop ad network: no rewarded video to show");
        RewardedVideoEnded.Invoke(RewardedVideoResult::Failed);
        return;
    }
    World* world = EnsureDriver();
    if (world == nullptr) {
        RewardedVideoEnded.Invoke(RewardedVideoResult::Failed);
        return;
    }
    // The loaded video is used up even if it goes on to fail; EndVideo starts loading the next.
    videoAvailable = false;
    if (policy && policy->outcome == AdOutcome::Fail) {
        // A video that fails to play never shows itself; the failure comes later, as from a network.
        showing = Showing::FailingVideo;
        // While the failure is pending `showing` is not Nothing, so no other advert can start,
        // though there is no screen.
        showLeft = policy->delaySeconds;
        return;
    }
    showing = Showing::Video;
    showLeft = policy ? policy->delaySeconds : settings.videoSeconds;
    // Forgets the number last shown, so that RefreshCountdown fills the label, which is built
    // empty.
    shownSeconds = -1;
    screen = BuildAdScreen(*world, "Rewarded video", true);
    closeClicked = screen.close->OnClick.Subscribe([this] { CloseClicked(); });
    RefreshCountdown();
    RewardedVideoShown.Invoke();
}

void DesktopAdNetwork::ShowInterstitial() {
    if (!interstitialReady || showing != Showing::Nothing) {
        Log::Warning("Desktop ad network: no interstitial to show");
        return;
    }
    World* world = EnsureDriver();
    if (world == nullptr) return;
    interstitialReady = false;
    if (policy && policy->outcome == AdOutcome::Fail) {
        Log::Info("Desktop ad network: the interstitial failed to show");
        StartInterstitialLoad();
        return;
    }
    showing = Showing::Interstitial;
    // Only a headless player closes an interstitial by itself.
    if (policy) showLeft = policy->delaySeconds;
    screen = BuildAdScreen(*world, "Advertisement", false);
    closeClicked = screen.close->OnClick.Subscribe([this] { CloseClicked(); });
    InterstitialOpened.Invoke();
}

void DesktopAdNetwork::CountDown(float seconds) {
    // An interstitial without a policy has no time limit, so it waits here until its close button
    // is clicked.
    if (showing == Showing::Nothing || !showLeft) return;
    if (Elapse(showLeft, seconds)) {
        switch (showing) {
        case Showing::Video:
            EndVideo(policy && policy->outcome == AdOutcome::Skip ? RewardedVideoResult::Skipped
                                                                  : RewardedVideoResult::Finished);
            return;
        case Showing::FailingVideo:
            EndVideo(RewardedVideoResult::Failed);
            return;
        case Showing::Interstitial:
            EndInterstitial();
            return;
        case Showing::Nothing:
            return;
        }
    }
    RefreshCountdown();
}

void DesktopAdNetwork::RefreshCountdown() {
    if (!showLeft) return;
    // The label changes once a second, so the text is only written then.
    const int wholeSeconds = static_cast<int>(std::ceil(*showLeft));
    // With 4.2 seconds left the label reads 5, and it turns to 4 once 4.0 or less remain.
    // Interstitials and failing videos have no label.
    Text* countdown = screen.countdown.Get();
    if (countdown == nullptr || wholeSeconds == shownSeconds) return;
    shownSeconds = wholeSeconds;
    ShowSecondsLeft(*countdown, wholeSeconds);
}

void DesktopAdNetwork::CloseClicked() {
    if (showing == Showing::Video) EndVideo(RewardedVideoResult::Skipped);
    if (showing == Showing::Interstitial) EndInterstitial();
}

void DesktopAdNetwork::EndVideo(RewardedVideoResult result) {
    // The screen goes and the next load starts before the notification, so a handler that asks
    // finds no advert showing and no video available yet.
    RemoveScreen();
    StartVideoLoad();
    RewardedVideoEnded.Invoke(result);
}

void DesktopAdNetwork::EndInterstitial() {
    RemoveScreen();
    StartInterstitialLoad();
    InterstitialClosed.Invoke();
}

void DesktopAdNetwork::RemoveScreen() {
    showing = Showing::Nothing;
    // A video closed early still has time left. Left in place, those seconds would run on into the
    // next interstitial, which sets no time of its own without a policy, and close it.
    showLeft.reset();
    closeClicked.Reset();
    DestroyObject(screen.root);
    screen = {};
}

void DesktopAdNetwork::LoadBanner() {
    if (!initialized) {
        Log::Warning("Desktop ad network: a banner was asked for before start-up");
        return;
    }
    // One load is enough: `bannerLoaded` is never cleared, so further calls do nothing and
    // AdLoaded is not raised again.
    if (bannerLoaded || bannerLoadLeft || Unavailable()) return;
    bannerLoadLeft = settings.bannerLoadSeconds;
}

void DesktopAdNetwork::ShowBanner() {
    bannerWanted = true;
    UpdateBanner();
}

void DesktopAdNetwork::HideBanner() {
    bannerWanted = false;
    UpdateBanner();
}

void DesktopAdNetwork::UpdateBanner() {
    // Asking for the banner and loading it may happen in either order; the strip shows once both
    // are true.
    const bool visible = bannerWanted && bannerLoaded;
    GameObject* strip = banner.Get();
    // The strip is built the first time it must be seen and afterwards only switched on and off.
    // If it has gone with its world, the next showing builds another.
    if (strip == nullptr && visible) {
        World* world = EnsureDriver();
        if (world == nullptr) return;
        banner = BuildAdBanner(*world);
        strip = banner.Get();
    }
    if (strip != nullptr) strip->SetActive(visible);
}

} // namespace Engine

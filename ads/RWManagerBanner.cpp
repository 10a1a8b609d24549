// The banner of RWManager: its start-up step, its backdrop and their switch.
#include "ads/RWManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceBuilder.h"
#include "engine/ui/RectTransform.h"
#include "shell/BetterWaitForSeconds.h"

namespace {
using Kiln::Utilities::BetterWaitForSeconds;

constexpr int bannerSortOrder = 1004;
constexpr float bannerShowDelaySeconds = 1.0f;
// The backdrop is the banner strip itself, edge to edge, in the colour of
// the night behind the game: a banner narrower than the screen sits on it
// as on a clean strip, with no band above it.
constexpr float bannerStripHeight = 200.0f;
constexpr Engine::Color bannerStripColor{0.102f, 0.122f, 0.200f, 1.0f};
} // namespace

Engine::Routine RWManager::BannerStep() {
    if (!IsAdsEnable()) {
        if (auto* service = Service()) service->HideBanner();
        co_return;
    }
    co_await Engine::WaitUntil([this] { return isBannerLoaded; });
    co_await BetterWaitForSeconds::Wait(bannerShowDelaySeconds);
    Engine::AdService* service = Service();
    if (service == nullptr) co_return;
    if (!IsAdsEnable() || IsDebugAdsEnable()) {
        service->HideBanner();
        co_return;
    }
    service->ShowBanner();
    SetBannerActive(true);
    co_await Engine::NextFrame{};
}

void RWManager::SetBannerActive(bool value) {
    if (auto* service = Service()) {
        if (value) {
            service->ShowBanner();
        } else {
            service->HideBanner();
        }
    }
    // A scene built without the backdrop still shows the banner itself.
    if (Engine::GameObject* canvas = bannerCanvas.Get()) canvas->SetActive(value);
}

void RWManager::CreateBannerCanvas() {
    if (bannerCanvas) return;
    Engine::World& world = GetWorld();
    Engine::GameObject& canvasObject = world.CreateObject("BannerCanvas", &GetTransform());
    canvasObject.AddComponent<Engine::RectTransform>();
    Engine::Canvas& canvas = canvasObject.AddComponent<Engine::Canvas>();
    canvas.SetSortOrder(bannerSortOrder);
    canvas.SetReferenceResolution({1125.0f, 2436.0f});
    canvas.SetMatchWidthOrHeight(1.0f);

    Engine::RectTransform& image = Engine::CreateElement(world, "BannerImage", canvasObject.GetTransform());
    image.SetAnchorMin({0.0f, 0.0f});
    image.SetAnchorMax({1.0f, 0.0f});
    image.SetPivot({0.5f, 0.0f});
    image.SetSizeDelta({0.0f, bannerStripHeight});
    image.SetAnchoredPosition({0.0f, 0.0f});
    image.GetGameObject().AddComponent<Engine::Image>().SetColor(bannerStripColor);
    // Hidden until the banner shows: with adverts off no backdrop is ever seen.
    canvasObject.SetActive(false);
    bannerCanvas = &canvasObject;
}

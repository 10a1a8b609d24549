#include "map/CameraController.h"

#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/Vignette.h"
#include "engine/core/GameObject.h"
#include "engine/tweens/Tweens.h"
#include "shell/GlobalSettings.h"
#include "shell/PlayerPrefKeys.h"

namespace Main::Scripts::Managers {

namespace {

// Where the wipe's clear side is: off the right or the left edge of the screen.
constexpr float RightOfScreen = 1.5f;
constexpr float LeftOfScreen = -1.5f;
constexpr float Middle = 0.5f;
// How dark the first half of each switch gets, and where the second half starts.
constexpr float RoomCloseIntensity = 0.6f;
constexpr float RoomOpenIntensity = 0.2f;
constexpr float MapCloseIntensity = 0.2f;
constexpr float MapOpenIntensity = 0.55f;

void SetActive(const Engine::Ref<Engine::GameObject>& rig, bool on) {
    if (Engine::GameObject* object = rig.Get()) object->SetActive(on);
}

} // namespace

void CameraController::Awake() {
    using Main::Scripts::GlobalSettings::SceneType;
    if (Main::Scripts::GlobalSettings::GlobalSettings::Current().LoadedSceneType == SceneType::RoomScene) {
        SetActive(roomVirtualCam, true);
    }
    if (Engine::Vignette* shade = vignette.Get()) shade->SetIntensity(0.0f);
}

bool CameraController::Animates(bool willAnimate) { return willAnimate && Main::Scripts::PlayerPrefKeys::ReducedMotion() == 0; }

void CameraController::SetRoomRig(bool on, bool animated) {
    SetActive(roomVirtualCam, on);
    if (Engine::CameraBrain* follower = brain.Get(); follower != nullptr && !animated) follower->Cut();
}

void CameraController::Wipe(float centreX, float from, float to) {
    Engine::Vignette* shade = vignette.Get();
    if (shade == nullptr) return;
    // The wipe before may still owe its last step this frame; it must not
    // write over the intensity this one starts from.
    Engine::Tweens::Kill(Engine::TweenId(*shade));
    shade->SetCenter({centreX, Middle});
    shade->SetIntensity(from);
    shade->TweenIntensity(to, cameraChangeDuration).SetEase(vignetteEase).SetId(Engine::TweenId(*this));
}

void CameraController::OpenRoomCam(bool willAnimate) {
    Engine::Tweens::Kill(Engine::TweenId(*this));
    if (!Animates(willAnimate) || vignette.Get() == nullptr) {
        if (Engine::Vignette* shade = vignette.Get()) shade->SetIntensity(0.0f);
        SetRoomRig(true, false);
        return;
    }
    Wipe(RightOfScreen, 0.0f, RoomCloseIntensity);
    const Engine::Ref<CameraController> self = this;
    Engine::Tweens::Sequence().AppendInterval(cameraChangeDuration).SetId(Engine::TweenId(*this)).OnComplete([self] {
        CameraController* cameras = self.Get();
        if (cameras == nullptr) return;
        cameras->SetRoomRig(true, true);
        cameras->Wipe(LeftOfScreen, RoomOpenIntensity, 0.0f);
    });
}

void CameraController::OpenAdventureCam(bool willAnimate) {
    Engine::Tweens::Kill(Engine::TweenId(*this));
    if (!Animates(willAnimate) || vignette.Get() == nullptr) {
        if (Engine::Vignette* shade = vignette.Get()) shade->SetIntensity(0.0f);
        SetRoomRig(false, false);
        return;
    }
    Wipe(LeftOfScreen, 0.0f, MapCloseIntensity);
    const Engine::Ref<CameraController> self = this;
    Engine::Tweens::Sequence().AppendInterval(cameraChangeDuration).SetId(Engine::TweenId(*this)).OnComplete([self] {
        CameraController* cameras = self.Get();
        if (cameras == nullptr) return;
        cameras->SetRoomRig(false, true);
        cameras->Wipe(RightOfScreen, MapOpenIntensity, 0.0f);
    });
}

void CameraController::SwitchUpgradeRig(const Engine::Ref<Engine::GameObject>& rig, bool on) {
    SetActive(rig, on);
    // A player who asked for reduced motion gets the new view at once, not a glide to it.
    if (Engine::CameraBrain* follower = brain.Get(); follower != nullptr && !Animates(true)) follower->Cut();
}

void CameraController::ChangeUpgradeCamActive(bool willActive) { SwitchUpgradeRig(upgradeVirtualCam, willActive); }

void CameraController::ChangeUpgradePetCamActive(bool willActive) { SwitchUpgradeRig(petUpgradeVirtualCam, willActive); }

} // namespace Main::Scripts::Managers

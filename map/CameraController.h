#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tweens/Ease.h"

namespace Engine {
class CameraBrain;
class GameObject;
class Vignette;
} // namespace Engine

namespace Main::Scripts::Managers {

// The meta scene's cameras: the main camera follows the camera rigs
// (CameraBrain), and switching a rig's object on or off changes the view.
// The room rig has the higher priority, so the map shows only while the
// room rig is off; the residents' upgrade rigs rise above both while on.
// An animated switch wipes the vignette across the picture while the
// camera blends.
class CameraController final : public Engine::Component {
public:
    // The camera rig objects (each with a VirtualCamera).
    Engine::Ref<Engine::GameObject> adventureMapVirtualCam;
    Engine::Ref<Engine::GameObject> roomVirtualCam;
    Engine::Ref<Engine::GameObject> upgradeVirtualCam;
    Engine::Ref<Engine::GameObject> petUpgradeVirtualCam;
    // The main camera's rig follower: a switch without animation is a cut.
    Engine::Ref<Engine::CameraBrain> brain;
    // The post effect drawn over the picture.
    Engine::Ref<Engine::Vignette> vignette;
    // Seconds of each half of an animated switch; the camera blends as long.
    float cameraChangeDuration = 1.0f;
    Engine::Ease vignetteEase = Engine::Ease::InOutQuad;

    // The room view. Animated: the vignette closes in from the right, then
    // the room rig comes on and the vignette opens towards the left.
    void OpenRoomCam(bool willAnimate);
    // The map view: the room rig goes off; animated, the wipe runs the other way.
    void OpenAdventureCam(bool willAnimate);
    // The residents' upgrade views, for a woman or man and for the pet.
    void ChangeUpgradeCamActive(bool willActive);
    void ChangeUpgradePetCamActive(bool willActive);

protected:
    // In a scene loaded as the room, the room rig is on from the start; the vignette starts clear.
    void Awake() override;

private:
    // Sets the room rig on or off, with a cut when not animated.
    void SetRoomRig(bool on, bool animated);
    // Shows or hides an upgrade view; the brain glides to it unless motion is reduced.
    void SwitchUpgradeRig(const Engine::Ref<Engine::GameObject>& rig, bool on);
    // Whether this switch may animate (the player's reduced motion switches it off).
    [[nodiscard]] static bool Animates(bool willAnimate);
    void Wipe(float centreX, float from, float to);
};

} // namespace Main::Scripts::Managers

/*
 * Turns a primary-pointer press on the scene into one OnInteract call: while enabled, the
 * subscription hands the press position to CastAt, which goes from camera to ray to collider to
 * interactable and returns false at the first one missing.
 */
#include "room/Raycaster.h"

#include "room/IInteractable.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Collider.h"
#include "engine/input/Input.h"
#include "engine/ui/Camera.h"

namespace Main::Scripts::Room {

void Raycaster::OnEnable() {
    // The callback holds a bare this, so OnDisable has to drop the subscription.
    pressed = GetWorld().System<Engine::Input>().ScenePointerDown.Subscribe([this](const Engine::PointerEventData& data) {
        if (data.pointerId == 0) (void)CastAt(data.position);
    });
}

void Raycaster::OnDisable() { pressed.Reset(); }

bool Raycaster::CastAt(Engine::Vector2 screenPoint) {
    const Engine::Camera* camera = Engine::Camera::Main(GetWorld());
    if (camera == nullptr) return false;
    const auto hit =
        GetWorld().System<Engine::Physics>().Raycast(camera->ScreenPointToRay(screenPoint), Engine::Physics::Infinity, layerMask);
    if (!hit || hit->collider == nullptr) return false;
    IInteractable* target = hit->collider->GetGameObject().GetComponentInParent<IInteractable>();
    if (target == nullptr) return false;
    target->OnInteract();
    return true;
}

} // namespace Main::Scripts::Room

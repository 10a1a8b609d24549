/*
 * Sends a tap on the scene to the map node under it. While the component is enabled it listens for
 * taps, and each one goes through HandleTap, which casts a ray and calls OnTouchReleased on the
 * node it hits.
 */
#include "map/MapTouchInput.h"

#include "map/FinalNode.h"
#include "map/NodeOnClicked.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Collider.h"
#include "engine/input/Input.h"
#include "engine/input/Physics.h"
#include "engine/ui/Camera.h"

namespace ProgressionMap {

void MapTouchInput::OnEnable() {
    tapped = GetWorld().System<Engine::Input>().SceneTapped.Subscribe(
        [this](const Engine::PointerEventData& data) { (void)HandleTap(data.position); });
}

void MapTouchInput::OnDisable() { tapped.Reset(); }

bool MapTouchInput::HandleTap(Engine::Vector2 screenPoint) {
    const Engine::Camera* camera = Engine::Camera::Main(GetWorld());
    if (camera == nullptr) return false;
    const auto hit = GetWorld().System<Engine::Physics>().Raycast(camera->ScreenPointToRay(screenPoint));
    // Only this one hit is looked at: another object's collider in front takes the tap, and
    // nothing behind it is tried.
    if (!hit || hit->collider == nullptr) return false;
    const Engine::GameObject& touched = hit->collider->GetGameObject();
    if (auto* node = touched.GetComponent<NodeOnClicked>()) {
        node->OnTouchReleased();
        return true;
    }
    if (auto* final = touched.GetComponent<FinalNode::FinalNodeOnClicked>()) {
        final->OnTouchReleased();
        return true;
    }
    return false;
}

} // namespace ProgressionMap

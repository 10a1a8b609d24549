/*
 * Keeps an ordered list of tapped objects and tells listeners how it changes. While the component
 * is enabled, its subscription passes scene taps to HandleTap, which casts a ray, looks for a
 * Selectable on the hit object or its parents, and updates the list before raising an event.
 * Entries may outlive their objects, so the two accessors prune first and DeselectAll skips
 * entries that no longer resolve.
 */
#include "engine/input/TouchSelection.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Collider.h"
#include "engine/input/Input.h"
#include "engine/input/Selectable.h"
#include "engine/ui/Camera.h"

#include <algorithm>

namespace Engine {

// The result refers to the live list, which taps, deselects and later pruning modify, so copy it
// before a loop that can trigger any of these.
const std::vector<Ref<Selectable>>& TouchSelection::SelectedObjects() {
    Prune();
    return selected;
}

std::size_t TouchSelection::SelectedCount() {
    Prune();
    return selected.size();
}

bool TouchSelection::IsSelected(const Selectable& selectable) const {
    return std::any_of(selected.begin(), selected.end(),
                       [&selectable](const Ref<Selectable>& entry) { return entry.Get() == &selectable; });
}

void TouchSelection::Deselect(Selectable& selectable) {
    const auto removed = std::erase_if(
        selected, [&selectable](const Ref<Selectable>& entry) { return entry.Get() == &selectable; });
    // Raised after the erase, so a listener already sees the object as unselected.
    if (removed > 0) Deselected.Invoke(selectable);
}

void TouchSelection::DeselectAll() {
    // Listeners may select again while they hear about the old selection.
    std::vector<Ref<Selectable>> leaving;
    leaving.swap(selected);
    for (const Ref<Selectable>& entry : leaving) {
        if (Selectable* selectable = entry.Get()) Deselected.Invoke(*selectable);
    }
}

Camera* TouchSelection::CastCamera() const {
    if (Camera* own = camera.Get()) return own;
    return Camera::Main(GetWorld());
}

void TouchSelection::SetCamera(Camera* value) { camera = value; }

void TouchSelection::HandleTap(Vector2 screenPoint) {
    if (!IsActiveAndEnabled()) return;
    const Camera* eye = CastCamera();
    Selectable* tapped = nullptr;
    if (eye != nullptr) {
        const Ray ray = eye->ScreenPointToRay(screenPoint);
        const auto hit = GetWorld().System<Physics>().Raycast(ray, eye->FarClipPlane(), layers);
        if (hit) tapped = hit->collider->GetGameObject().GetComponentInParent<Selectable>();
    }
    if (tapped == nullptr || !tapped->IsActiveAndEnabled()) {
        TappedNothing.Invoke();
        return;
    }
    // The entry goes in before Selected is raised, so a listener can refuse the object by calling
    // Deselect from its handler.
    if (!IsSelected(*tapped)) selected.emplace_back(tapped);
    Selected.Invoke(*tapped);
}

void TouchSelection::OnEnable() {
    tapSubscription =
        GetWorld().System<Input>().SceneTapped.Subscribe([this](const PointerEventData& data) { HandleTap(data.position); });
}

void TouchSelection::OnDisable() { tapSubscription.Reset(); }

void TouchSelection::Prune() {
    std::erase_if(selected, [](const Ref<Selectable>& entry) { return !entry; });
}

} // namespace Engine

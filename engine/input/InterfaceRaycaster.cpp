/*
 * Finds which interface element a screen point touches and which PointerEvents component answers
 * for it. The two steps are separate: the first picks a single element by drawing order, whether
 * or not it handles anything, and the second climbs from that element through its parents, once
 * for each role asked.
 */
#include "engine/input/InterfaceRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ElementOrder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Screen.h"

namespace Engine {

namespace {
// A graphic, when present, decides alone: if it is disabled or no raycast target, enabled pointer
// events on the same object do not make up for it.
bool TakesTouches(const RectTransform& rect) {
    const GameObject& object = rect.GetGameObject();
    if (const Graphic* graphic = object.GetComponent<Graphic>()) {
        if (!graphic->Enabled() || !graphic->RaycastTarget()) return false;
    } else {
        const PointerEvents* events = object.GetComponent<PointerEvents>();
        if (events == nullptr || !events->Enabled()) return false;
    }
    return CanvasGroup::AllowsRaycasts(object.GetTransform());
}

bool Handles(const PointerEvents& events, PointerRole role) {
    switch (role) {
    case PointerRole::Press: return events.HandlesPress();
    case PointerRole::Drag: return events.HandlesDrag();
    case PointerRole::Hover: return events.HandlesHover();
    }
    return false;
}
} // namespace

GameObject* TopmostInterfaceElement(Screen& screen, Vector2 screenPoint) {
    const std::vector<Canvas*>& canvases = screen.CanvasesBottomFirst();
    GameObject* found = nullptr;
    for (auto it = canvases.rbegin(); it != canvases.rend() && found == nullptr; ++it) {
        const Canvas& canvas = **it;
        // Canvases in other render modes are never hit here, so a press over them can reach the
        // scene.
        if (canvas.RenderMode() != CanvasRenderMode::ScreenSpaceOverlay) continue;
        VisitTopmostFirst(canvas.GetTransform(), [&found, screenPoint](RectTransform& rect) {
            if (!TakesTouches(rect) || !rect.ContainsScreenPoint(screenPoint)) return false;
            found = &rect.GetGameObject();
            return true;
        });
    }
    return found;
}

PointerEvents* HandlerFor(GameObject& element, PointerRole role) {
    for (const Transform* at = &element.GetTransform(); at != nullptr; at = at->Parent()) {
        PointerEvents* events = at->GetGameObject().GetComponent<PointerEvents>();
        // A component without listeners for the role is passed over, not a stop: a drag on a
        // button that handles only presses goes on to the scroll view around it.
        if (events != nullptr && events->IsActiveAndEnabled() && Handles(*events, role)) return events;
    }
    return nullptr;
}

} // namespace Engine

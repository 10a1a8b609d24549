#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// The drawing order of an interface: parents before their children,
// siblings in sibling order, so later siblings draw on top of earlier ones
// and of their whole subtrees. Inactive objects and their children are
// skipped. Touches are offered topmost first, the exact reverse.

// Visits the active rect transforms under the canvas (the canvas's own
// included) bottom first. The visitor must not change the hierarchy.
template <class Visit>
void VisitInDrawOrder(const Transform& element, Visit&& visit) {
    const GameObject& object = element.GetGameObject();
    if (!object.ActiveSelf() || object.IsBeingDestroyed()) return;
    if (RectTransform* rect = RectTransform::Of(object)) visit(*rect);
    for (const Transform* child : element.Children()) VisitInDrawOrder(*child, visit);
}

// Visits the same elements topmost first; the visitor returns true to stop.
// Returns whether a visitor stopped the walk.
template <class Visit>
bool VisitTopmostFirst(const Transform& element, Visit&& visit) {
    const GameObject& object = element.GetGameObject();
    if (!object.ActiveSelf() || object.IsBeingDestroyed()) return false;
    const auto& children = element.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (VisitTopmostFirst(**it, visit)) return true;
    }
    RectTransform* rect = RectTransform::Of(object);
    return rect != nullptr && visit(*rect);
}

} // namespace Engine

/*
 * Tells which kinds of pointer event an element takes by counting listeners at each call, so there
 * is no flag to keep in step.
 */
#include "engine/ui/PointerEvents.h"

#include "engine/core/GameObject.h"

namespace Engine {

bool PointerEvents::HandlesPress() const {
    return PointerDown.ListenerCount() + PointerUp.ListenerCount() + Click.ListenerCount() > 0;
}

bool PointerEvents::HandlesDrag() const {
    return BeginDrag.ListenerCount() + Drag.ListenerCount() + EndDrag.ListenerCount() > 0;
}

bool PointerEvents::HandlesHover() const { return Enter.ListenerCount() + Exit.ListenerCount() > 0; }

PointerEvents& PointerEvents::On(GameObject& object) {
    // Reuses the component, so several controls can add handlers to the same object.
    if (auto* existing = object.GetComponent<PointerEvents>()) return *existing;
    return object.AddComponent<PointerEvents>();
}

} // namespace Engine

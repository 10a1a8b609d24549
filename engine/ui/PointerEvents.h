#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace Engine {

class GameObject;

// One pointer's state as an interface handler sees it.
struct PointerEventData {
    int pointerId = 0;
    // Where the pointer is now, in screen pixels (bottom-left origin).
    Vector2 position;
    // Movement since the previous event of this pointer, in screen pixels.
    Vector2 delta;
    // Where the pointer went down.
    Vector2 pressPosition;
    // The element the touch landed on (the topmost raycast target under it).
    Ref<GameObject> target;
};

// The pointer notifications of an interface element. Handlers join the
// events they care about; the input system delivers each kind of event to
// the nearest element, from the touched one up through its parents, that
// has listeners for that kind. So a button inside a scroll view gets the
// press and click, while the scroll view gets the drag.
//
// - PointerDown / PointerUp: the pointer went down on the element, and the
//   same pointer came up again (wherever it is then).
// - Click: down and up both on the same element, without the press being
//   taken over by a drag.
// - Enter / Exit: the pointer moved onto or off the element.
// - BeginDrag / Drag / EndDrag: the pointer moved beyond the drag threshold
//   while down on the element, every move after that, and the release.
//
// The touch-handling rules of the element (raycast target, canvas groups,
// inactive objects) are the input system's; the component only holds the
// events.
class PointerEvents final : public Component {
public:
    Event<const PointerEventData&> PointerDown;
    Event<const PointerEventData&> PointerUp;
    Event<const PointerEventData&> Click;
    Event<const PointerEventData&> Enter;
    Event<const PointerEventData&> Exit;
    Event<const PointerEventData&> BeginDrag;
    Event<const PointerEventData&> Drag;
    Event<const PointerEventData&> EndDrag;

    // Whether this element takes presses (down, up or click listeners).
    [[nodiscard]] bool HandlesPress() const;
    // Whether this element takes drags.
    [[nodiscard]] bool HandlesDrag() const;
    // Whether this element takes hover (enter or exit listeners).
    [[nodiscard]] bool HandlesHover() const;

    // An element that only drags (an invisible scroll view over the map's
    // nodes) may let presses through: a press on it that no element takes
    // as a press goes to the scene, and taps there when it comes up
    // without a drag; a drag still scrolls the element.
    [[nodiscard]] bool PassesPressesToScene() const noexcept { return passesPresses; }
    void SetPassesPressesToScene(bool value) { passesPresses = value; }

    // The object's pointer events, added when it has none yet: the way
    // controls attach their handlers to a target image.
    [[nodiscard]] static PointerEvents& On(GameObject& object);

private:
    bool passesPresses = false;
};

} // namespace Engine

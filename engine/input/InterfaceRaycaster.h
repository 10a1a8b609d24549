#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

class GameObject;
class PointerEvents;
class Screen;

// The topmost interface element under a screen point that takes touches:
// an active element of a shown screen-space canvas with an enabled graphic
// marked as raycast target, or without any graphic but with pointer
// events; canvas groups that do not block raycasts let touches through.
// Canvases are tried from the highest sort order down. nullptr when the
// point is over no such element.
[[nodiscard]] GameObject* TopmostInterfaceElement(Screen& screen, Vector2 screenPoint);

// The pointer events that take a kind of event for a touched element: the
// nearest active, enabled PointerEvents from the element up through its
// parents that has listeners for that kind (see PointerEvents).
enum class PointerRole { Press, Drag, Hover };
[[nodiscard]] PointerEvents* HandlerFor(GameObject& element, PointerRole role);

} // namespace Engine

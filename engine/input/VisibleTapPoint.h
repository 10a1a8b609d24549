#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Vector2.h"

#include <optional>

namespace Engine {

// A screen point where a tap reaches the object's own collider first, as a
// player would find one: the object's centre when nothing covers it,
// otherwise a point of its face that the cards lying over it leave showing.
// Nothing when no part of it can be tapped (off screen, covered, no camera).
[[nodiscard]] std::optional<Vector2> VisibleTapPoint(World& world, const GameObject& object);

} // namespace Engine

/*
 * Turns transforms into their game object's id, which needs GameObject's full definition.
 */
#include "engine/tweens/TweenId.h"

#include "engine/core/GameObject.h"

namespace Engine {

TweenId::TweenId(const Transform& transform) : TweenId(transform.GetGameObject()) {}

// Null gives kind None.
TweenId::TweenId(const Transform* transform) : TweenId(transform != nullptr ? TweenId(*transform) : TweenId()) {}

} // namespace Engine

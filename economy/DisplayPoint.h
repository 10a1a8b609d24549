#pragma once

#include "engine/math/Vector3.h"

namespace Engine {
class GameObject;
}

namespace Kiln::UI {

// Where a world position seen by the main camera lies on the canvas of an
// interface object, as a world position on that canvas. Without a camera
// or a canvas the position is taken to be a canvas point already.
[[nodiscard]] Engine::Vector3 DisplayPointOf(const Engine::GameObject& onCanvas, const Engine::Vector3& world);

} // namespace Kiln::UI

#pragma once

namespace Engine {
class Transform;
}

namespace Kiln::UI {

// The interface's standard attention effect: the object's running tweens
// are completed, then its scale is punched by (s, s, s) for 0.2 s with
// vibrato 2 and elasticity 0.5.
void Pulse(Engine::Transform& transform, float strength);

} // namespace Kiln::UI

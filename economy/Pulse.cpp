/*
 * Finishes earlier tweens before punching, so rapid pulses start from a settled scale and do not
 * pile up.
 */
#include "economy/Pulse.h"

#include "engine/core/Transform.h"
#include "engine/tweens/Tweens.h"

namespace Kiln::UI {

void Pulse(Engine::Transform& transform, float strength) {
    Engine::Tweens::Complete(Engine::TweenId(transform));
    Engine::Tweens::PunchScale(transform, {strength, strength, strength}, 0.2f, 2, 0.5f);
}

} // namespace Kiln::UI

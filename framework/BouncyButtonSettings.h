#pragma once

#include "engine/math/AnimationCurve.h"

namespace Kiln::UI {

// How the game's buttons idle: the curves that shape one half of the
// stretch-and-squash loop (over 0..1) and the factors and half-loop length
// an idling button is usually given.
struct BouncyButtonSettings {
    Engine::AnimationCurve StrechCurve;
    Engine::AnimationCurve BumpCurve;
    float bump = 1.0f;
    float stretch = 1.0f;
    float duration = 0.5f;
};

// The game's one set of button settings, the curves every button reads.
[[nodiscard]] const BouncyButtonSettings& ButtonSettings();

} // namespace Kiln::UI

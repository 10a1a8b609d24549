#pragma once

#include "engine/tweens/Ease.h"

namespace Main::Scripts::GamePlay {

// How a deck's pin grows, flies in and shrinks: every pin tween takes this
// long and eases this way.
struct PinAnimationSettings {
    float animationDuration = 0.4f;
    Engine::Ease animationCurve = Engine::Ease::OutBack;
};

} // namespace Main::Scripts::GamePlay

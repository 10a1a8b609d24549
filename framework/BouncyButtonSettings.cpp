#include "framework/BouncyButtonSettings.h"

namespace Kiln::UI {

const BouncyButtonSettings& ButtonSettings() {
    // The squash lags behind the stretch, so a button looks springy rather
    // than uniformly scaled.
    static const BouncyButtonSettings settings{
        Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f),
        Engine::AnimationCurve{{0.0f, 0.0f, 0.0f, 0.0f}, {0.25f, 0.05f, 0.5f, 0.5f}, {1.0f, 1.0f, 0.0f, 0.0f}},
        0.94f,
        1.06f,
        0.6f,
    };
    return settings;
}

} // namespace Kiln::UI

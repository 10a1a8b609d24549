#pragma once

#include "engine/core/World.h"
#include "engine/tweens/Tweens.h"

#include <gtest/gtest.h>

namespace Engine {

// A world with a plain float to tween, as game code tweens a counter.
class TweenFixture : public ::testing::Test {
protected:
    // Runs whole frames of the fixed 1/60 s step.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step();
    }
    void Seconds(float seconds) { world.RunFor(seconds); }

    Tween TweenValue(float to, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, to, duration);
    }

    World world;
    float value = 0.0f;
};

} // namespace Engine

/*
 * Pins the numbers of a vignette: how much it covers at a point, what its setters do with bad
 * values, how its intensity tweens and which of several is drawn. Coverage takes a point with the
 * screen running from 0 to 1 on both axes, and an aspect, and gives 0 for clear up to 1 for fully
 * covered. Each test gets a fresh world with one vignette at its default settings.
 */
#include "engine/cameras/Vignette.h"

#include "engine/core/World.h"
#include "engine/tweens/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Engine {
namespace {

class VignetteEffect : public ::testing::Test {
protected:
    World world;
    GameObject& volume = world.CreateObject("Volume");
    Vignette& vignette = volume.AddComponent<Vignette>();

    // Steps whole frames; 60 of them make one second of tween time.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step();
    }
};

TEST_F(VignetteEffect, CoversNothingAtIntensityZeroAndDarkensTowardsTheEdges) {
    // The vignette starts at intensity 0, so even the corner of the screen is clear.
    EXPECT_EQ(vignette.Coverage({0.0f, 0.0f}, 0.5625f), 0.0f);
    // The distance from the centre is scaled by three times the intensity: 0.3 gives the factor
    // 0.9, and 0.6 gives 1.8 in the next test.
    vignette.SetIntensity(0.3f);
    const float middle = vignette.Coverage({0.5f, 0.5f}, 0.5625f);
    const float halfway = vignette.Coverage({0.75f, 0.5f}, 0.5625f);
    const float corner = vignette.Coverage({1.0f, 1.0f}, 0.5625f);
    EXPECT_EQ(middle, 0.0f);
    EXPECT_GT(halfway, 0.0f);
    EXPECT_GT(corner, halfway);
    // d = 0.25 * 0.9 on x: the picture keeps 1 - d^2 of itself at smoothness 0.2.
    EXPECT_NEAR(halfway, 0.050625f, 1e-5f);
}

TEST_F(VignetteEffect, ACentreOffTheScreenLeavesOnlyTheNearSideClear) {
    // The room-to-map wipe: centre right of the screen at intensity 0.6.
    vignette.SetIntensity(0.6f);
    vignette.SetCenter({1.5f, 0.5f});
    const float right = vignette.Coverage({1.0f, 0.5f}, 0.5625f);
    const float middle = vignette.Coverage({0.5f, 0.5f}, 0.5625f);
    const float left = vignette.Coverage({0.0f, 0.5f}, 0.5625f);
    // Coverage is d squared, 0.9 * 0.9 = 0.81 here; from d = 1 onwards nothing of the picture is
    // left.
    EXPECT_NEAR(right, 0.81f, 1e-5f) << "d = 0.5 * 1.8";
    EXPECT_LT(right, middle);
    EXPECT_FLOAT_EQ(left, 1.0f) << "d = 1.5 * 1.8 is past the clear part";

    // The mirrored case: the left edge is 1.5 from the centre and gets d = 0.9 again, while the
    // right edge is 2.5 away and gets d = 1.5, fully covered.
    vignette.SetIntensity(0.2f);
    vignette.SetCenter({-1.5f, 0.5f});
    EXPECT_NEAR(vignette.Coverage({0.0f, 0.5f}, 0.5625f), 0.81f, 1e-5f) << "d = 1.5 * 0.6";
    EXPECT_FLOAT_EQ(vignette.Coverage({1.0f, 0.5f}, 0.5625f), 1.0f);
}

TEST_F(VignetteEffect, RoundedShapesTheClearPartByTheScreensAspect) {
    vignette.SetIntensity(0.3f);
    vignette.SetRounded(true);
    // On a portrait screen a point half the width aside is as far as one a
    // quarter of the height (0.5625 of a half) up.
    EXPECT_NEAR(vignette.Coverage({1.0f, 0.5f}, 0.5f), vignette.Coverage({0.5f, 0.75f}, 0.5f), 1e-6f);
}

TEST_F(VignetteEffect, TheIntensityTweensOnTheFixedStepWithItsEasing) {
    vignette.SetIntensity(0.0f);
    // Thirty frames are half of the second, so a linear tween to 0.6 stands at 0.3.
    vignette.TweenIntensity(0.6f, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(vignette.Intensity(), 0.3f, 1e-4f);
    Frames(30);
    EXPECT_FLOAT_EQ(vignette.Intensity(), 0.6f);

    vignette.SetIntensity(0.55f);
    // After 15 frames a quarter of the time is gone, where InOutQuad has covered 2 * 0.25 * 0.25 =
    // 0.125 of the way, leaving 0.48125.
    vignette.TweenIntensity(0.0f, 1.0f).SetEase(Ease::InOutQuad);
    Frames(15);
    EXPECT_NEAR(vignette.Intensity(), 0.55f * (1.0f - 0.125f), 1e-4f);
}

TEST_F(VignetteEffect, ATweenDiesWithItsVignette) {
    // The tween would run for 60 frames and only four are stepped, so it can only have ended
    // because its object was destroyed.
    vignette.TweenIntensity(1.0f, 1.0f);
    Frames(2);
    world.Destroy(volume);
    Frames(2);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(VignetteEffect, TheLastShownVignetteIsDrawnAndAHiddenOneNever) {
    const PostEffects& effects = world.System<PostEffects>();
    // The world is never stepped in this test: adding, hiding and disabling a vignette must each
    // show in the very next query.
    EXPECT_EQ(effects.ActiveVignette(), &vignette);
    GameObject& other = world.CreateObject("Transition");
    const Vignette& second = other.AddComponent<Vignette>();
    EXPECT_EQ(effects.ActiveVignette(), &second);
    other.SetActive(false);
    EXPECT_EQ(effects.ActiveVignette(), &vignette);
    vignette.SetEnabled(false);
    EXPECT_EQ(effects.ActiveVignette(), nullptr);
}

TEST_F(VignetteEffect, ValuesFromOutsideStayInRange) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float huge = std::numeric_limits<float>::infinity();
    vignette.SetIntensity(nan);
    // NaN turns into 0 instead of being stored, while a number that is too large is clamped to the
    // limit.
    EXPECT_EQ(vignette.Intensity(), 0.0f);
    vignette.SetIntensity(4.0f);
    EXPECT_EQ(vignette.Intensity(), 1.0f);
    vignette.SetCenter({huge, nan});
    EXPECT_TRUE(std::isfinite(vignette.Center().x));
    EXPECT_FLOAT_EQ(vignette.Center().y, 0.5f);
    vignette.SetSmoothness(nan);
    EXPECT_FLOAT_EQ(vignette.Smoothness(), 0.2f);
    vignette.SetColor({nan, 2.0f, -1.0f, nan});
    // The fallback for NaN depends on the channel, 0 for red but 1 for alpha; ordinary numbers are
    // clamped, 2 to 1 and -1 to 0.
    EXPECT_EQ(vignette.GetColor(), (Color{0.0f, 1.0f, 0.0f, 1.0f}));
    // Intensity 1 and the centre that replaced the infinite one are still set, so the middle of
    // the screen is fully covered even with an aspect of NaN.
    const float coverage = vignette.Coverage({0.5f, 0.5f}, nan);
    EXPECT_TRUE(std::isfinite(coverage));
    EXPECT_FLOAT_EQ(coverage, 1.0f);
}

} // namespace
} // namespace Engine

/*
 * Checks the shading arithmetic: Brightness measured against a face turned up, Lit applying it and
 * the light's colour to a surface colour, and ToRgba8 turning float channels into bytes.
 */
#include "app/render/Shading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace App {
namespace {

using Engine::Color;
using Engine::Vector3;

TEST(Shading, ASurfaceFacingUpKeepsItsColourWhateverTheLightsAngle) {
    for (const Vector3 toward : {Vector3{0, 1, 0}, Vector3{-0.25f, 0.9f, -0.36f}.Normalized(), Vector3{0.6f, 0.5f, 0.2f}.Normalized()}) {
        SceneLight light;
        light.towardLight = toward;
        EXPECT_NEAR(Brightness({0, 1, 0}, light), 1.0f, 1e-5f);
    }
}

TEST(Shading, SidesAreDarkerAndFacesAwayKeepTheAmbientShare) {
    const SceneLight light;
    const float side = Brightness({0, 0, -1}, light);
    EXPECT_LT(side, 1.0f);
    EXPECT_GT(side, light.ambient);
    EXPECT_FLOAT_EQ(Brightness({0, -1, 0}, light), light.ambient);
    EXPECT_FLOAT_EQ(Brightness(-light.towardLight, light), light.ambient);
    EXPECT_LE(Brightness(light.towardLight, light), 1.12f) << "turned to the light: brighter, but capped";
    EXPECT_GT(Brightness(light.towardLight, light), 1.0f);
}

TEST(Shading, LitColoursKeepTheirAlphaAndFollowTheLightColour) {
    SceneLight light;
    light.color = {1.0f, 0.5f, 1.0f};
    // A face turned up has brightness 1, so only the light's colour acts: green becomes 0.8 * 0.5
    // = 0.4 while red stays 0.8.
    const Color lit = Lit({0.8f, 0.8f, 0.8f, 0.4f}, {0, 1, 0}, light);
    EXPECT_FLOAT_EQ(lit.r, 0.8f);
    EXPECT_FLOAT_EQ(lit.g, 0.4f);
    EXPECT_FLOAT_EQ(lit.a, 0.4f);
}

TEST(Shading, EightBitColoursAreClampedRoundedAndSafe) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The middle value rounds up: 0.5 * 255 = 127.5 gives 128.
    EXPECT_EQ(ToRgba8({0.0f, 1.0f, 0.5f, 1.0f}), (Rgba8{0, 255, 128, 255}));
    // NaN needs a defined result, because converting it straight to an integer is undefined in
    // C++. The last channel is 0.002 * 255 = 0.51, which rounds to 1.
    EXPECT_EQ(ToRgba8({-0.3f, 1.7f, nan, 0.002f}), (Rgba8{0, 255, 0, 1}));
}

} // namespace
} // namespace App

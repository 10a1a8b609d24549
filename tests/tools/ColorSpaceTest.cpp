/*
 * Checks the colour conversions against known values and against their own inverses. A colour goes
 * from encoded sRGB to linear light and on to OKLab, and the round trips bring it back the same
 * way. The polar form, the distance and the gamut test are checked on values simple enough to work
 * out by hand.
 */
#include "tools/levels/lib/ColorSpace.h"

#include <gtest/gtest.h>

namespace LevelTools {
namespace {

TEST(ColorSpace, SrgbCurveHasItsKnownMidpoint) {
    // sRGB 0.5 is about 21.4 % linear light; the linear toe holds below 0.04045.
    EXPECT_NEAR(SrgbToLinear(0.5), 0.214041, 1e-6);
    // 0.02 lies on the toe, where decoding is a plain division: about 0.001548.
    EXPECT_NEAR(SrgbToLinear(0.02), 0.02 / 12.92, 1e-12);
    // The two pieces of the published curve meet within 3e-8 at 0.04045.
    for (const double encoded : {0.0, 0.01, 0.04045, 0.2, 0.5, 0.8, 1.0}) {
        EXPECT_NEAR(LinearToSrgb(SrgbToLinear(encoded)), encoded, 1e-7) << encoded;
    }
}

TEST(ColorSpace, OkLabOfPrimariesMatchesReference) {
    // Published OKLab values of sRGB red and blue, and of white.
    const OkLab red = LinearToOkLab({1.0, 0.0, 0.0});
    EXPECT_NEAR(red.L, 0.627955, 1e-5);
    EXPECT_NEAR(red.a, 0.224863, 1e-5);
    EXPECT_NEAR(red.b, 0.125846, 1e-5);
    const OkLab blue = LinearToOkLab({0.0, 0.0, 1.0});
    EXPECT_NEAR(blue.L, 0.452014, 1e-5);
    EXPECT_NEAR(blue.a, -0.032457, 1e-5);
    EXPECT_NEAR(blue.b, -0.311528, 1e-5);
    const OkLab white = LinearToOkLab({1.0, 1.0, 1.0});
    EXPECT_NEAR(white.L, 1.0, 1e-6);
    EXPECT_NEAR(white.a, 0.0, 1e-6);
    EXPECT_NEAR(white.b, 0.0, 1e-6);
}

TEST(ColorSpace, OkLabRoundTripsThroughSrgb) {
    const Engine::Color samples[] = {{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {0.9f, 0.1f, 0.3f},
                                     {0.2f, 0.7f, 0.4f}, {0.05f, 0.02f, 0.9f}, {0.5f, 0.5f, 0.5f}};
    for (const Engine::Color& sample : samples) {
        const Engine::Color back = EncodeSrgb(OkLabToLinear(LinearToOkLab(DecodeSrgb(sample))));
        EXPECT_NEAR(back.r, sample.r, 1e-5f);
        EXPECT_NEAR(back.g, sample.g, 1e-5f);
        EXPECT_NEAR(back.b, sample.b, 1e-5f);
        // The linear and OKLab forms here hold three components, so the opaque alpha comes from
        // the way back, not from the sample.
        EXPECT_EQ(back.a, 1.0f);
    }
}

TEST(ColorSpace, PolarFormAndDistance) {
    // At 90 degrees the cosine is 0 and the sine 1, so the whole chroma of 0.1 lands on b.
    const OkLab lab = OkLabFromLch(0.7, 0.1, 90.0);
    EXPECT_NEAR(lab.a, 0.0, 1e-12);
    EXPECT_NEAR(lab.b, 0.1, 1e-12);
    // A 3-4-5 triangle: the root of 0.03² + 0.04² is 0.05.
    EXPECT_NEAR(Distance({0.5, 0.0, 0.0}, {0.5, 0.03, 0.04}), 0.05, 1e-12);
}

TEST(ColorSpace, GamutTestCatchesClippedColours) {
    // Components of exactly 0 and 1 still count as inside.
    EXPECT_TRUE(InGamut({0.0, 0.5, 1.0}));
    EXPECT_FALSE(InGamut({-0.01, 0.5, 0.5}));
    EXPECT_FALSE(InGamut(OkLabToLinear(OkLabFromLch(0.9, 0.3, 250.0))));
}

} // namespace
} // namespace LevelTools

/*
 * Checks the arithmetic behind punches, shakes and jumps by calling it directly, with no world and
 * no tween. The offsets and points are functions of a time from 0 to 1, so each test picks the
 * moments where the result can be worked out by hand.
 */
#include "engine/tweens/MotionShapes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Engine {
namespace {

struct SwingCase {
    int vibrato;
    float duration;
    int swings;
};

class Swings : public ::testing::TestWithParam<SwingCase> {};

TEST_P(Swings, AreVibratoPerSecondAndAtLeastTwo) {
    EXPECT_EQ(SwingCount(GetParam().vibrato, GetParam().duration), GetParam().swings);
}

// Vibrato times duration: 10 over 0.6 s gives 6 swings. 2 over 0.2 s would give 0.4 and a vibrato
// of 0 none, so both are raised to 2.
INSTANTIATE_TEST_SUITE_P(Table, Swings,
                         ::testing::Values(SwingCase{2, 0.2f, 2}, SwingCase{10, 0.6f, 6}, SwingCase{10, 2.0f, 20},
                                           SwingCase{0, 1.0f, 2}, SwingCase{5, 1.0f, 5}));

// The lowest and highest x of a punch along x over its whole time.
std::pair<float, float> PunchRange(int swings, float elasticity) {
    // Both bounds start at the rest value, so a punch that never goes negative reports a low of
    // exactly 0.
    float low = 0.0f;
    float high = 0.0f;
    for (int i = 0; i <= 1000; ++i) {
        const float x = PunchOffset({1.0f, 0.0f, 0.0f}, swings, elasticity, static_cast<float>(i) / 1000.0f).x;
        low = std::min(low, x);
        high = std::max(high, x);
    }
    return {low, high};
}

TEST(Punch, ElasticityIsHowFarTheBackSwingsGo) {
    EXPECT_FLOAT_EQ(PunchRange(4, 0.0f).first, 0.0f) << "never past the rest value";
    // Four swings: the first back swing peaks near t = 3/8, shrunk to about (1 - 3/8) / (1 - 1/8).
    const float firstBackSwing = 5.0f / 7.0f;
    EXPECT_NEAR(PunchRange(4, 1.0f).first, -firstBackSwing, 0.01f);
    EXPECT_NEAR(PunchRange(4, 0.5f).first, -0.5f * firstBackSwing, 0.01f);
    // Elasticity shrinks the back swings only; the forward peak keeps the full size of 1 at
    // elasticity 0.5.
    EXPECT_NEAR(PunchRange(4, 0.5f).second, 1.0f, 1e-3f);
    EXPECT_EQ(PunchOffset({1.0f, 2.0f, 3.0f}, 4, 1.0f, 1.0f), Vector3::Zero());
}

TEST(Shake, WithoutRandomnessSwingsBackAndForthOnOneLine) {
    const Vector3 first = ShakeOffset(11, {1.0f, 1.0f, 1.0f}, 6, 0.0f, false, 1.0f / 7.0f);
    const Vector3 second = ShakeOffset(11, {1.0f, 1.0f, 1.0f}, 6, 0.0f, false, 2.0f / 7.0f);
    EXPECT_NEAR(first.Magnitude(), 1.0f, 1e-4f);
    // Two offsets of length 1 with a dot product of -1 point in opposite directions.
    EXPECT_NEAR(Vector3::Dot(first, second), -1.0f, 1e-4f);
}

TEST(Shake, StrengthScalesEachAxis) {
    // An axis of strength 0 must stay still even when the swing direction is randomized.
    const Vector3 swing = ShakeOffset(3, {0.0f, 0.0f, 12.0f}, 4, 90.0f, false, 0.2f);
    EXPECT_FLOAT_EQ(swing.x, 0.0f);
    EXPECT_FLOAT_EQ(swing.y, 0.0f);
    EXPECT_LE(std::fabs(swing.z), 12.0f);
}

TEST(Jump, StartsAndEndsOnItsPointsWithTheArcOnItsAxis) {
    const Vector3 start{0.0f, 0.0f, 0.0f};
    const Vector3 end{2.0f, 4.0f, 0.0f};
    EXPECT_EQ(JumpPoint(start, end, Axis::Z, 1.5f, 1, 0.0f), start);
    EXPECT_EQ(JumpPoint(start, end, Axis::Z, 1.5f, 1, 1.0f), end);
    // Half way through a single jump x is half of 2, and z is the whole height, as both end points
    // lie at z = 0.
    const Vector3 top = JumpPoint(start, end, Axis::Z, 1.5f, 1, 0.5f);
    EXPECT_FLOAT_EQ(top.z, 1.5f);
    EXPECT_FLOAT_EQ(top.x, 1.0f);
    EXPECT_FLOAT_EQ(JumpPoint(start, end, Axis::Z, 1.5f, 2, 0.5f).z, 0.0f) << "landed between two jumps";
}

} // namespace
} // namespace Engine

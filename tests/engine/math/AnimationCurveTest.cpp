/*
 * Checks curve evaluation between keys, at keys and outside their range, along with the rules for
 * adding keys. A key is written as time, value, incoming tangent and outgoing tangent, and a
 * segment is shaped by the outgoing tangent of its left key and the incoming tangent of its right
 * one.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace Engine {
namespace {

TEST(AnimationCurve, LinearCurveIsAStraightLineHeldFlatOutside) {
    const AnimationCurve line = AnimationCurve::Linear(0.0f, 2.0f, 2.0f, 6.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.0f), 4.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 3.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(-1.0f), 2.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(5.0f), 6.0f);
}

TEST(AnimationCurve, FlatTangentsMakeAnSCurve) {
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // Slow at both ends: smoothstep's 3t^2 - 2t^3.
    EXPECT_NEAR(ease.Evaluate(0.1f), 0.028f, 1e-5f);
    EXPECT_NEAR(ease.Evaluate(0.9f), 0.972f, 1e-5f);
}

TEST(AnimationCurve, TangentsShapeTheSegment) {
    // Leaving the first key steeply upwards overshoots the straight line.
    const AnimationCurve steep{{0.0f, 0.0f, 0.0f, 4.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    // With an outgoing slope of 4 the cubic gives about 0.72 at time 0.25, well above the straight
    // line's 0.25.
    EXPECT_GT(steep.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(steep.Evaluate(1.0f), 1.0f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheValueUntilTheNextKey) {
    const float infinity = std::numeric_limits<float>::infinity();
    const AnimationCurve stepped{{0.0f, 1.0f, 0.0f, infinity}, {1.0f, 5.0f, 0.0f, 0.0f}};
    EXPECT_FLOAT_EQ(stepped.Evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(stepped.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, KeysAreSortedAndEvaluatedPiecewise) {
    AnimationCurve curve{{1.0f, 10.0f, 10.0f, -10.0f}, {0.0f, 0.0f, 10.0f, 10.0f}};
    EXPECT_FLOAT_EQ(curve.Keys().front().time, 0.0f);
    // AddKey returns the new key's index in time order, here 2 after the keys at 0 and 1. A second
    // key at time 1 is refused with -1 and leaves the old value of 10, so halfway down to 0 the
    // curve reads 5.
    EXPECT_EQ(curve.AddKey({2.0f, 0.0f, -10.0f, -10.0f}), 2);
    EXPECT_EQ(curve.AddKey({1.0f, 3.0f, 0.0f, 0.0f}), -1) << "one key per time";
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 5.0f);
    EXPECT_FLOAT_EQ(curve.EndTime(), 2.0f);
}

TEST(AnimationCurve, EmptyAndSingleKeyCurvesAreConstant) {
    EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(0.3f), 0.0f);
    const AnimationCurve single{{0.5f, 7.0f, 1.0f, 1.0f}};
    EXPECT_FLOAT_EQ(single.Evaluate(0.0f), 7.0f);
    EXPECT_FLOAT_EQ(single.Evaluate(9.0f), 7.0f);
}

} // namespace
} // namespace Engine

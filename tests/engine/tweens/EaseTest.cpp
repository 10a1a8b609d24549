/*
 * Checks the easing curves as plain functions of a time from 0 to 1. One table gives each ease its
 * value at half time and whether it leaves 0..1, and both parameterized tests run once for each
 * row. A separate test walks the function lookup over the whole enum and then past its end.
 */
#include "engine/tweens/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Engine {
namespace {

struct EaseCase {
    const char* name;
    Ease ease;
    float half;       // eased value at t = 0.5
    bool overshoots;  // leaves 0..1 somewhere in between
};

class Easings : public ::testing::TestWithParam<EaseCase> {};

TEST_P(Easings, StartAtZeroEndAtOneAndPassTheirMidpoint) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(EaseValue(c.ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(EaseValue(c.ease, 1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-4f);
}

TEST_P(Easings, StayWithinZeroAndOneUnlessTheyOvershoot) {
    const EaseCase& c = GetParam();
    // Once set, the flag stays set, so one sample outside the range is enough. Comparing it with
    // the row fails a curve that should overshoot and doesn't, as well as one that does and
    // shouldn't.
    bool left = false;
    for (int i = 0; i <= 100; ++i) {
        const float eased = EaseValue(c.ease, static_cast<float>(i) / 100.0f);
        // The small margin keeps rounding near 0 and 1 from counting as an overshoot.
        left = left || eased < -1e-6f || eased > 1.0f + 1e-6f;
    }
    EXPECT_EQ(left, c.overshoots);
}

// The sine of 45 degrees, about 0.7071: OutSine at half time, while InSine has the rest up to 1,
// about 0.2929.
const float Root2Half = std::sqrt(2.0f) / 2.0f;

// An in shape of power n is 0.5 to the n at half time and its out shape is 1 minus that: 0.125 for
// InCubic, 0.875 for OutCubic. In-out shapes cross 0.5 there, even those that overshoot elsewhere.
// The names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, Easings,
    ::testing::Values(EaseCase{"Linear", Ease::Linear, 0.5f, false}, EaseCase{"InSine", Ease::InSine, 1.0f - Root2Half, false},
                      EaseCase{"OutSine", Ease::OutSine, Root2Half, false}, EaseCase{"InOutSine", Ease::InOutSine, 0.5f, false},
                      EaseCase{"InQuad", Ease::InQuad, 0.25f, false}, EaseCase{"OutQuad", Ease::OutQuad, 0.75f, false},
                      EaseCase{"InOutQuad", Ease::InOutQuad, 0.5f, false}, EaseCase{"InCubic", Ease::InCubic, 0.125f, false},
                      EaseCase{"OutCubic", Ease::OutCubic, 0.875f, false}, EaseCase{"InOutCubic", Ease::InOutCubic, 0.5f, false},
                      EaseCase{"InQuart", Ease::InQuart, 0.0625f, false}, EaseCase{"OutQuart", Ease::OutQuart, 0.9375f, false},
                      EaseCase{"InOutQuart", Ease::InOutQuart, 0.5f, false}, EaseCase{"InQuint", Ease::InQuint, 0.03125f, false},
                      EaseCase{"OutQuint", Ease::OutQuint, 0.96875f, false}, EaseCase{"InOutQuint", Ease::InOutQuint, 0.5f, false},
                      EaseCase{"InExpo", Ease::InExpo, 0.03125f, false}, EaseCase{"OutExpo", Ease::OutExpo, 0.96875f, false},
                      EaseCase{"InOutExpo", Ease::InOutExpo, 0.5f, false},
                      EaseCase{"InCirc", Ease::InCirc, 1.0f - std::sqrt(0.75f), false},
                      EaseCase{"OutCirc", Ease::OutCirc, std::sqrt(0.75f), false}, EaseCase{"InOutCirc", Ease::InOutCirc, 0.5f, false},
                      EaseCase{"InBack", Ease::InBack, -0.0876975f, true}, EaseCase{"OutBack", Ease::OutBack, 1.0876975f, true},
                      EaseCase{"InOutBack", Ease::InOutBack, 0.5f, true}, EaseCase{"InElastic", Ease::InElastic, -0.015625f, true},
                      EaseCase{"OutElastic", Ease::OutElastic, 1.015625f, true},
                      EaseCase{"InOutElastic", Ease::InOutElastic, 0.5f, true},
                      EaseCase{"InBounce", Ease::InBounce, 0.234375f, false}, EaseCase{"OutBounce", Ease::OutBounce, 0.765625f, false},
                      EaseCase{"InOutBounce", Ease::InOutBounce, 0.5f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EaseTable, HasAFunctionForEveryShapeAndFallsBackToLinear) {
    for (std::size_t i = 0; i < EaseCount; ++i) EXPECT_NE(EaseFunctionOf(static_cast<Ease>(i)), nullptr);
    // An index past the table must act as Linear, which gives 0.3 back for 0.3.
    const auto outOfRange = static_cast<Ease>(EaseCount + 3);
    EXPECT_FLOAT_EQ(EaseValue(outOfRange, 0.3f), 0.3f);
}

} // namespace
} // namespace Engine

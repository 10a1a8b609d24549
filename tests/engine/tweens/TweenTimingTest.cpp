/*
 * Checks what value a tween has at a given time. Each test sets up a tween, runs the world for a
 * number of fixed 1/60 s steps, and compares the value with one worked out by hand. Linear easing
 * is used where a value is read midway, so that it follows directly from the elapsed fraction.
 * Delay, loops, time scale, relative and From targets, curves and multi-component values each
 * change that calculation in their own way.
 */
#include "TweenFixture.h"

#include <cmath>
#include <vector>

namespace Engine {
namespace {

using TweenTiming = TweenFixture;

// Midway values come from adding up many float steps, so they are compared with a margin. End
// values are checked more tightly, because a completed tween applies its end itself.
constexpr float Tolerance = 1e-4f;

TEST_F(TweenTiming, ReachesItsEndExactlyAndKillsItself) {
    const Tween tween = TweenValue(10.0f, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_NEAR(value, 5.0f, Tolerance);
    EXPECT_TRUE(tween.IsPlaying());
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive()) << "auto-kill ends a completed tween";
    Frames(3);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(TweenTiming, AdvancesInTheFrameItIsMadeIn) {
    TweenValue(60.0f, 1.0f).SetEase(Ease::Linear);
    Frames(1);
    // Sixty units in 1 s is one unit per frame, so the value would still be 0 if the tween waited
    // a frame before moving.
    EXPECT_NEAR(value, 1.0f, Tolerance);
}

TEST_F(TweenTiming, DelayHoldsTheValueAndReadsTheStartWhenItEnds) {
    TweenValue(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    // Something else moves the value during the delay; the tween starts from there.
    value = 4.0f;
    // One second has passed by now: 0.5 s of delay and half of the tween. From 4 to 10 that gives
    // 4 + 6 * 0.5 = 7; a start read at creation would give 5.
    Seconds(0.75f);
    EXPECT_NEAR(value, 7.0f, Tolerance);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

struct LoopCase {
    const char* name;
    LoopType type;
    // A count of -1 loops without end.
    int loops;
    float at;        // seconds played, one loop lasting 1 s
    float expected;  // value of a linear tween from 0 to 10
};

// Adds a parameter to the tween fixture, so each case starts with a fresh world and a value of 0.
class LoopTypes : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTypes, PlaceTheValueByLoop) {
    const LoopCase& c = GetParam();
    TweenValue(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    Seconds(c.at);
    EXPECT_NEAR(value, c.expected, 1e-3f);
}

// Incremental adds the full distance for each finished loop: at 2.5 s that is 20 plus half of 10,
// so 25. Yoyo runs odd-numbered repeats backwards: at 1.25 s it is at 10 * (1 - 0.25) = 7.5, and
// an even count ends at the start. The cases at 3 s and 4 s run past the last loop to show that
// the end value holds.
INSTANTIATE_TEST_SUITE_P(Tweens, LoopTypes,
                         ::testing::Values(LoopCase{"RestartSecondLoop", LoopType::Restart, 3, 1.25f, 2.5f},
                                           LoopCase{"RestartEnd", LoopType::Restart, 3, 4.0f, 10.0f},
                                           LoopCase{"YoyoGoingBack", LoopType::Yoyo, 2, 1.25f, 7.5f},
                                           LoopCase{"YoyoEvenEndsAtStart", LoopType::Yoyo, 2, 3.0f, 0.0f},
                                           LoopCase{"YoyoOddEndsAtEnd", LoopType::Yoyo, 3, 4.0f, 10.0f},
                                           LoopCase{"IncrementalThirdLoop", LoopType::Incremental, 3, 2.5f, 25.0f},
                                           LoopCase{"IncrementalEnd", LoopType::Incremental, 3, 4.0f, 30.0f},
                                           LoopCase{"EndlessYoyo", LoopType::Yoyo, -1, 5.5f, 5.0f},
                                           LoopCase{"EndlessIncremental", LoopType::Incremental, -1, 4.5f, 45.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTiming, YoyoPlaysTheEaseBackwards) {
    // Out-quad forwards is fast then slow; backwards it leaves the end slowly.
    TweenValue(1.0f, 1.0f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
    Seconds(1.25f);
    // A quarter into the way back the ease is read at 0.75, which gives 1 - 0.25 * 0.25 = 0.9375.
    // Easing the return trip forwards would instead give 1 - 0.4375 = 0.5625.
    EXPECT_NEAR(value, EaseValue(Ease::OutQuad, 0.75f), 1e-3f);
}

TEST_F(TweenTiming, EndlessLoopsCountStepsAndNeverComplete) {
    int steps = 0;
    bool completed = false;
    const Tween tween = TweenValue(1.0f, 0.5f)
                            .SetLoops(-1, LoopType::Restart)
                            .OnStepComplete([&steps] { ++steps; })
                            .OnComplete([&completed] { completed = true; });
    Seconds(10.0f);
    // Ten seconds hold 20 loops of 0.5 s, and the loop that ends in the last frame is counted as
    // well.
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(tween.CompletedLoops(), 20);
    EXPECT_TRUE(tween.IsPlaying());
    tween.Complete();
    EXPECT_FALSE(completed) << "an endless tween has no end to complete";
    EXPECT_TRUE(tween.IsActive());
}

TEST_F(TweenTiming, CallbacksRunInOrderOnce) {
    std::vector<std::string> calls;
    int updates = 0;
    TweenValue(1.0f, 0.5f)
        .SetLoops(2)
        .OnStart([&calls] { calls.push_back("start"); })
        .OnUpdate([&updates] { ++updates; })
        .OnStepComplete([&calls] { calls.push_back("step"); })
        .OnComplete([&calls] { calls.push_back("complete"); })
        .OnKill([&calls] { calls.push_back("kill"); });
    // Twice the 1 s the two loops need, so a callback that ran again after the end would show up
    // in the list.
    Seconds(2.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "step", "step", "complete", "kill"}));
    // One update for each of the 60 frames, including the one that completes the tween. Start runs
    // once and not once per loop.
    EXPECT_EQ(updates, 60);
}

TEST_F(TweenTiming, ScaledTweensStopAtTimeScaleZeroAndUnscaledOnesGoOn) {
    float unscaled = 0.0f;
    TweenValue(1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&unscaled] { return unscaled; }, [&unscaled](float v) { unscaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    // Seconds counts unscaled time here: the first 0.5 s moves only the tween made with
    // SetUpdate(true). At scale 2 the next 0.25 s counts as 0.5 s for the scaled tween, while the
    // other moves on to 0.75.
    world.SetTimeScale(0.0f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, Tolerance);
    world.SetTimeScale(2.0f);
    Seconds(0.25f);
    EXPECT_NEAR(value, 0.5f, Tolerance);
    EXPECT_NEAR(unscaled, 0.75f, Tolerance);
}

TEST_F(TweenTiming, RelativeTargetsAreOffsetsFromTheStart) {
    value = 3.0f;
    // The target is added to the start, 3 + 2 = 5, and not used as the end value.
    TweenValue(2.0f, 1.0f).SetRelative();
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTiming, FromJumpsToTheTargetAndPlaysBackToTheCurrentValue) {
    value = 1.0f;
    // From swaps the ends: the given 0 becomes the start and the current 1 the end. The current
    // value must be read before the jump overwrites it.
    TweenValue(0.0f, 1.0f).SetEase(Ease::Linear).From();
    EXPECT_FLOAT_EQ(value, 0.0f) << "From() applies its start at once";
    Seconds(0.5f);
    EXPECT_NEAR(value, 0.5f, Tolerance);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTiming, RelativeFromStartsAtTheCurrentValuePlusTheTarget) {
    value = 1.0f;
    // With true the start is 1 + 2 = 3, applied at once, and the tween plays back to 1.
    TweenValue(2.0f, 1.0f).From(true);
    EXPECT_FLOAT_EQ(value, 3.0f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTiming, ZeroDurationCompletesInItsFirstStep) {
    bool completed = false;
    // With no duration there is no elapsed fraction to divide out, yet a single frame has to apply
    // the end and run the completion.
    TweenValue(4.0f, 0.0f).OnComplete([&completed] { completed = true; });
    Frames(1);
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTiming, CurveEasesOverItsKeys) {
    // A curve that goes up to 1 and back: the value ends where it started.
    const AnimationCurve there_and_back{{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
    // The curve's output scales the distance: 1 at half time gives 10, and 0 at the end gives 0.
    // Completion must therefore apply the curve's last value and not the target.
    TweenValue(10.0f, 1.0f).SetEase(there_and_back);
    Seconds(0.5f);
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    Seconds(0.5f);
    EXPECT_NEAR(value, 0.0f, 1e-3f);
}

TEST_F(TweenTiming, VectorAndColourValuesTweenPerComponent) {
    Vector3 vector;
    // Black starts with alpha 1, so the tween to alpha 0 passes 0.5 at half time.
    Color color = Color::Black();
    Tweens::To([&vector] { return vector; }, [&vector](const Vector3& v) { vector = v; }, Vector3{2.0f, 4.0f, -6.0f}, 1.0f)
        .SetEase(Ease::Linear);
    Tweens::Color([&color] { return color; }, [&color](const Color& c) { color = c; }, Color{1.0f, 0.5f, 0.0f, 0.0f}, 1.0f)
        .SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_NEAR(vector.y, 2.0f, Tolerance);
    EXPECT_NEAR(vector.z, -3.0f, Tolerance);
    EXPECT_NEAR(color.r, 0.5f, Tolerance);
    EXPECT_NEAR(color.a, 0.5f, Tolerance);
}

TEST_F(TweenTiming, FadeChangesOnlyTheAlphaAndKeepsAConcurrentHueChange) {
    Color color = Color::White();
    const auto get = [&color] { return color; };
    const auto set = [&color](const Color& c) { color = c; };
    // The colour tween runs first each frame, the fade after it.
    Tweens::Color(get, set, Color{0.0f, 0.0f, 0.0f, 1.0f}, 0.5f).SetEase(Ease::Linear);
    // Both tweens write the whole colour, so the fade has to read the current one and replace only
    // its alpha. Made second, it also overwrites the alpha of 1 that the colour tween writes in
    // the same frame, leaving 0.5 at half time.
    Tweens::Fade(get, set, 0.0f, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_NEAR(color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(color.r, 0.0f, 1e-3f) << "the fade keeps the hue the colour tween set";
    Seconds(0.5f);
    EXPECT_NEAR(color.a, 0.0f, 1e-3f);
}

} // namespace
} // namespace Engine

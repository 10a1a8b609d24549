/*
 * Lets component routines wait for tweens and checks in which frame they go on. Flow's routines
 * await a tween's completion or kill and then add a line to its log, usually with the frame count.
 * A tween ends during the tween step and the waiting routine resumes in the following frame, which
 * is why the expected numbers are one above the completing frame.
 */
#include "TweenFixture.h"

#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace Engine {
namespace {

// A component whose steps wait for its tweens, as the game's flows do.
class Flow final : public Component {
public:
    std::vector<std::string> log;
    float value = 0.0f;

    Routine MoveThenReport() {
        Tween tween = Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 0.5f);
        co_await tween.WaitForCompletion();
        log.push_back("moved at " + std::to_string(GetWorld().Time().frameCount));
    }
    // The handle is taken by value so that the coroutine frame holds its own copy across the wait;
    // a reference to a caller's temporary would dangle once the routine suspends.
    Routine WaitForKillOf(TweenHandle tween) {
        co_await tween.WaitForKill();
        log.push_back("killed");
    }
    Routine WaitForCompletionOf(TweenHandle tween) {
        co_await tween.WaitForCompletion();
        log.push_back("done at " + std::to_string(GetWorld().Time().frameCount));
    }
};

class TweenRoutines : public TweenFixture {
protected:
    // Initialised from the base fixture's world, which is already constructed at this point.
    Flow& flow = world.CreateObject("flow").AddComponent<Flow>();
};

TEST_F(TweenRoutines, RoutineResumesTheFrameAfterTheTweenCompletes) {
    flow.StartRoutine(flow.MoveThenReport());
    Seconds(0.5f);  // frames 1..30: the tween completes in frame 30's tween step
    EXPECT_TRUE(flow.log.empty());
    Frames(1);
    EXPECT_EQ(flow.log, (std::vector<std::string>{"moved at 31"}));
    EXPECT_FLOAT_EQ(flow.value, 1.0f);
}

TEST_F(TweenRoutines, AKilledTweenEndsBothWaits) {
    const Tween tween = TweenValue(1.0f, 5.0f).SetLoops(-1);
    flow.StartRoutine(flow.WaitForCompletionOf(tween));
    flow.StartRoutine(flow.WaitForKillOf(tween));
    Frames(3);
    EXPECT_TRUE(flow.log.empty());
    // Killed between frames 3 and 4, so both routines resume in frame 4, in the order they were
    // started. The completion wait ends too, although the endless tween never completed.
    tween.Kill();
    Frames(1);
    EXPECT_EQ(flow.log, (std::vector<std::string>{"done at 4", "killed"}));
}

TEST_F(TweenRoutines, AKeptTweenEndsTheCompletionWaitButNotTheKillWait) {
    const Tween tween = TweenValue(1.0f, 0.1f).SetAutoKill(false);
    flow.StartRoutine(flow.WaitForKillOf(tween));
    flow.StartRoutine(flow.WaitForCompletionOf(tween));
    // Six frames make 0.1 s, so the completion wait resumes in frame 7. The tween is kept alive,
    // and the kill wait stays suspended.
    Seconds(0.5f);
    EXPECT_EQ(flow.log, (std::vector<std::string>{"done at 7"}));
}

TEST_F(TweenRoutines, AnEndedTweenDoesNotMakeTheRoutineWait) {
    flow.StartRoutine(flow.WaitForCompletionOf(Tween{}));
    // No frame has run yet, so the count is still 0: awaiting an inactive handle does not suspend
    // the routine.
    EXPECT_EQ(flow.log, (std::vector<std::string>{"done at 0"})) << "resumed within StartRoutine";
}

TEST_F(TweenRoutines, WaitingForASequence) {
    float a = 0.0f;
    const Sequence sequence = Tweens::Sequence()
                                  .Append(Tweens::To([&a] { return a; }, [&a](float v) { a = v; }, 1.0f, 0.25f))
                                  .AppendInterval(0.25f);
    flow.StartRoutine(flow.WaitForCompletionOf(sequence));
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_TRUE(flow.log.empty()) << "the interval still runs";
    // The 0.25 s step and the 0.25 s interval end together in frame 30, and the routine resumes in
    // frame 31.
    Seconds(0.25f);
    Frames(1);
    EXPECT_EQ(flow.log, (std::vector<std::string>{"done at 31"}));
}

TEST_F(TweenRoutines, HidingTheComponentStopsTheWaitingRoutine) {
    const Tween tween = TweenValue(1.0f, 0.25f);
    flow.StartRoutine(flow.WaitForCompletionOf(tween));
    // Deactivating the object ends the routine while it waits, so nothing is logged even though
    // the tween completes.
    flow.GetGameObject().SetActive(false);
    Seconds(0.5f);
    EXPECT_TRUE(flow.log.empty());
    EXPECT_FLOAT_EQ(value, 1.0f) << "the tween itself belongs to no component";
}

} // namespace
} // namespace Engine

/*
 * Drives tweens from outside, through their handles and through the static calls that select by
 * id, by object or all at once. The main contrast is between completing, which applies the end
 * value and runs the completion callback, and killing, which leaves the value where it is. Further
 * tests cover targets that are destroyed, handles that outlive their tween, and replaying tweens
 * kept by SetAutoKill(false). Most checks follow a control call directly, without a frame in
 * between, because its effect on the value is immediate.
 */
#include "TweenFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace Engine {
namespace {

using TweenControl = TweenFixture;

// A component that tweens one of its own fields, as interface code does.
class Counter final : public Component {
public:
    // Read and written by the tween through the captured this, so a running tween must not outlive
    // the component.
    float shown = 0.0f;
    // SetTarget ties the tween to this component: it can then be found by the component's
    // identity, and it ends when the component is destroyed.
    Tween CountTo(float to) {
        return Tweens::To([this] { return shown; }, [this](float v) { shown = v; }, to, 1.0f).SetTarget(*this);
    }
};

TEST_F(TweenControl, CompleteJumpsToTheEndAndRunsCompletionButKillStopsWhereItIs) {
    std::vector<std::string> calls;
    float killed = 0.0f;
    TweenValue(10.0f, 1.0f).SetId("SpendMoney").OnComplete([&calls] { calls.push_back("complete"); });
    Tweens::To([&killed] { return killed; }, [&killed](float v) { killed = v; }, 10.0f, 1.0f)
        .SetId("SpendStar")
        .OnComplete([&calls] { calls.push_back("never"); })
        .OnKill([&calls] { calls.push_back("kill"); });
    Seconds(0.25f);
    const float stoppedAt = killed;

    // Both calls return how many tweens they matched. Completion and kill callbacks run inside the
    // calls, so their order in the list follows the order of the calls.
    EXPECT_EQ(Tweens::Complete("SpendMoney"), 1);
    EXPECT_EQ(Tweens::Kill("SpendStar"), 1);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
    // A further second would carry a tween that was still running to 10, so an unchanged value
    // shows that the kill was final.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(killed, stoppedAt);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenControl, KillWithCompleteAppliesTheEndFirst) {
    bool completed = false;
    TweenValue(3.0f, 1.0f).SetId("StarTween").OnComplete([&completed] { completed = true; });
    Frames(2);
    // The second argument asks for completion before the kill: after two frames the value is still
    // far from 3, and the call itself takes it there.
    Tweens::Kill("StarTween", true);
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenControl, IdsMatchOnlyTheirOwnTweens) {
    float other = 0.0f;
    TweenValue(1.0f, 1.0f).SetId("moneyRotate0");
    Tweens::To([&other] { return other; }, [&other](float v) { other = v; }, 1.0f, 1.0f).SetId("moneyRotate1");
    EXPECT_TRUE(Tweens::IsTweening("moneyRotate0"));
    // An id given as a std::string finds the tween tagged with the equal literal. The two ids
    // differ only in their last character, so a prefix match would wrongly complete both.
    EXPECT_EQ(Tweens::Complete(std::string("moneyRotate0")), 1);
    EXPECT_FALSE(Tweens::IsTweening("moneyRotate0"));
    EXPECT_TRUE(Tweens::IsTweening("moneyRotate1"));
    EXPECT_FLOAT_EQ(other, 0.0f);
    EXPECT_EQ(Tweens::Complete("neverUsed"), 0);
}

TEST_F(TweenControl, ObjectIdentityMatchesTweensTaggedWithItOrTargetingIt) {
    GameObject& object = world.CreateObject("meter");
    Counter& counter = object.AddComponent<Counter>();
    // Same type and same owner object as counter, so only a match on the component's own identity
    // leaves it alone.
    Counter& stranger = object.AddComponent<Counter>();
    counter.CountTo(5.0f);                       // target: counter
    TweenValue(5.0f, 1.0f).SetId(&counter);      // id: counter
    stranger.CountTo(5.0f);
    int pointerTagged = 0;
    // The address serves purely as an identity; the int behind it has no part in the tween.
    TweenValue(1.0f, 1.0f).SetId(static_cast<const void*>(&pointerTagged));

    // Counts two: one tween has counter as its target, the other carries it as its id.
    EXPECT_EQ(Tweens::Complete(counter), 2);
    EXPECT_FLOAT_EQ(counter.shown, 5.0f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_FLOAT_EQ(stranger.shown, 0.0f);
    EXPECT_EQ(Tweens::Kill(static_cast<const void*>(&pointerTagged)), 1);
}

TEST_F(TweenControl, TransformShortcutsTargetTheirObject) {
    GameObject& card = world.CreateObject("card");
    Tweens::Move(card.GetTransform(), {0.0f, 0.0f, 4.0f}, 1.0f);
    Tweens::Scale(card.GetTransform(), 2.0f, 1.0f);
    // No SetTarget call is needed here: both shortcuts register the transform as the target
    // themselves. The single scale factor 2 is applied to all three axes.
    EXPECT_EQ(Tweens::Complete(card.GetTransform()), 2);
    EXPECT_EQ(card.GetTransform().Position(), (Vector3{0.0f, 0.0f, 4.0f}));
    EXPECT_EQ(card.GetTransform().LocalScale(), (Vector3{2.0f, 2.0f, 2.0f}));
}

TEST_F(TweenControl, DestroyingTheTargetKillsTheTweenSilently) {
    GameObject& object = world.CreateObject("icon");
    bool called = false;
    const Tween tween = Tweens::Move(object.GetTransform(), {5.0f, 0.0f, 0.0f}, 1.0f)
                            .OnComplete([&called] { called = true; })
                            .OnKill([&called] { called = true; });
    Frames(2);
    // Destruction takes effect at the end of the next frame, so one more frame has to run before
    // the handle is checked. Neither OnComplete nor OnKill may run, unlike after an explicit kill.
    world.Destroy(object);
    Frames(1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(called);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenControl, CompletingATweenWhoseTargetIsGoneRunsNoCallback) {
    GameObject& object = world.CreateObject("meter");
    Counter& counter = object.AddComponent<Counter>();
    bool called = false;
    counter.CountTo(1.0f).SetId("EnergyAnim").OnComplete([&called] { called = true; });
    world.Destroy(object);
    Frames(1);  // destroyed at the end of this frame, after the tween step
    // The last tween step still saw a living target, so this call has to notice the loss itself.
    // Running the setter here would write through the this pointer of a destroyed component.
    EXPECT_EQ(Tweens::Complete("EnergyAnim"), 0);
    EXPECT_FALSE(called);
}

TEST_F(TweenControl, StaleHandlesReadInactiveAndLeaveTheSlotsNextTweenAlone) {
    const Tween old = TweenValue(1.0f, 0.1f);
    Seconds(0.2f);
    ASSERT_FALSE(old.IsActive());
    float fresh = 0.0f;
    // Made after the old tween ended, so it can take over the freed slot. Calls through the old
    // handle must then change nothing in the new tween, not even its id or loop count.
    const Tween reused = Tweens::To([&fresh] { return fresh; }, [&fresh](float v) { fresh = v; }, 1.0f, 1.0f);
    old.Kill();
    old.Complete();
    old.Pause();
    old.SetLoops(3).SetId("stale").OnComplete([] {});
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old.IsPlaying());
    EXPECT_FLOAT_EQ(old.Elapsed(), 0.0f);
    EXPECT_TRUE(reused.IsPlaying());
    EXPECT_FALSE(Tweens::IsTweening("stale"));
    // A handle that never had a tween behaves like a stale one: it reads inactive and accepts
    // calls without effect.
    EXPECT_FALSE(Tween{}.IsActive());
    Tween{}.Kill();
}

TEST_F(TweenControl, KeptTweenPausesRestartsAndReplays) {
    int completions = 0;
    const Tween tween = TweenValue(10.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&completions] {
        ++completions;
    });
    tween.Pause();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(value, 0.0f) << "paused before it ever played";
    tween.Play();
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_TRUE(tween.IsActive()) << "kept after completing";
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());

    tween.Restart();
    // Checked before any frame runs: Restart itself writes the start value back, and the next step
    // only continues from there.
    EXPECT_FLOAT_EQ(value, 0.0f) << "back to its start values";
    Seconds(0.5f);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    Seconds(0.5f);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
    // The kept tween still counts as active after its second completion but no longer as playing.
    EXPECT_EQ(Tweens::PlayingCount(), 0u);
}

TEST_F(TweenControl, RestartInTheMiddleKeepsTheFirstStartValues) {
    const Tween tween = TweenValue(10.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
    Seconds(0.5f);
    tween.Restart();
    // The value stood at 5 when Restart was called. Reading the start again through the getter
    // would give 5, so 0 shows that the first start value was kept.
    EXPECT_FLOAT_EQ(value, 0.0f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(TweenControl, RewindAndGotoPlaceTheValueWithoutPlaying) {
    bool completed = false;
    const Tween tween =
        TweenValue(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).SetAutoKill(false).OnComplete([&completed] {
            completed = true;
        });
    // Two yoyo loops of 1 s: at 1.5 s one loop is done and the second is halfway back, which gives
    // 10 * (1 - 0.5) = 5. Elapsed counts all loops by default and only the current one when passed
    // false.
    tween.Goto(1.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 1.5f);
    EXPECT_FLOAT_EQ(tween.Elapsed(false), 0.5f);
    EXPECT_EQ(tween.CompletedLoops(), 1);
    Frames(10);
    EXPECT_FLOAT_EQ(value, 5.0f) << "Goto pauses";
    // With true the tween plays on from the new place: 2.5 at 0.25 s, and a little more after one
    // frame.
    tween.Goto(0.25f, true);
    Frames(1);
    EXPECT_GT(value, 2.5f);
    tween.Rewind();
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(tween.Duration(), 2.0f);
    EXPECT_FLOAT_EQ(tween.Duration(false), 1.0f);
}

TEST_F(TweenControl, CompleteAllThenClearEmptiesTheEngineLikeASceneChange) {
    int completions = 0;
    int kills = 0;
    TweenValue(1.0f, 1.0f).OnComplete([&completions] { ++completions; });
    TweenValue(2.0f, 2.0f).SetAutoKill(false).OnKill([&kills] { ++kills; });
    TweenValue(3.0f, 1.0f).SetLoops(-1).OnKill([&kills] { ++kills; });
    // The endless tween has no end to jump to and is not counted. The kept tween is counted but
    // stays, while the first one completes and is removed.
    EXPECT_EQ(Tweens::CompleteAll(), 2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 2u) << "the kept one and the endless one remain";
    Tweens::Clear();
    EXPECT_EQ(kills, 0) << "clearing runs no callbacks";
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    // Steps once more so that the emptied engine also gets through a tween step.
    Frames(1);
}

TEST_F(TweenControl, KillAllRunsKillCallbacks) {
    int kills = 0;
    TweenValue(1.0f, 1.0f).OnKill([&kills] { ++kills; });
    // Completing skips an endless tween, but killing needs no end, so this one is counted and its
    // callback runs.
    TweenValue(1.0f, 1.0f).SetLoops(-1).OnKill([&kills] { ++kills; });
    EXPECT_EQ(Tweens::KillAll(), 2);
    EXPECT_EQ(kills, 2);
}

// A plain TEST without the fixture, so no World exists. The capture is set up before the call in
// order to catch the error it logs.
TEST(TweensWithoutAWorld, MakeEmptyHandlesAndSayWhy) {
    LogCapture log;
    float value = 0.0f;
    const Tween tween = Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(log.Contains("need a running World", LogLevel::Error));
    EXPECT_EQ(Tweens::CompleteAll(), 0);
}

} // namespace
} // namespace Engine

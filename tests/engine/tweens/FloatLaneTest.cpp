// Running float tweens take a dense lane between loop ends and the general
// path for everything else. Whichever way a tween goes, and however often it
// changes ways, it must show the values and keep the times of a tween that
// never left the general path.
#include "TweenFixture.h"

#include "engine/core/GameObject.h"

#include <ostream>
#include <string>
#include <vector>

namespace Engine {
namespace {

// What happens to the tween in the lane on the way (its twin on the general path gets the same).
enum class Change {
    None,            // only its loop ends take it out of the lane
    UpdateCallback,  // an update callback added: it stays on the general path from then on
    StepCallback,    // a loop callback added
    ElapsedEveryFrame,  // asked for its time every frame, which takes it out each time
    ElapsedInTheWalk,   // asked by another tween's update callback, after the lanes had their step
    PauseAndPlay,    // paused for a few frames, then played on
};

struct PathCase {
    const char* name;
    Ease ease;
    int loops;
    LoopType type;
    bool plainFloat;  // written through its address, not a setter
    Change change;

    friend void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }
};

class LaneAndGeneralPath : public TweenFixture, public ::testing::WithParamInterface<PathCase> {
protected:
    static constexpr int ChangeFrame = 20;

    Tween MakeLaned(const PathCase& c) {
        Tween tween = c.plainFloat ? Tweens::To(laned, 10.0f, 0.5f)
                                   : Tweens::To([this] { return laned; }, [this](float v) { laned = v; }, 10.0f, 0.5f);
        return tween.SetEase(c.ease).SetLoops(c.loops, c.type).OnComplete([this] { ++lanedCompletions; frameLanedCompleted = frame; });
    }
    // An update callback keeps a tween on the general path all along.
    Tween MakeGeneral(const PathCase& c) {
        return Tweens::To([this] { return general; }, [this](float v) { general = v; }, 10.0f, 0.5f)
            .SetEase(c.ease)
            .SetLoops(c.loops, c.type)
            .OnUpdate([] {})
            .OnComplete([this] { ++generalCompletions; frameGeneralCompleted = frame; });
    }
    void Apply(Change change, const Tween& tween) {
        switch (change) {
        case Change::None:
        case Change::ElapsedEveryFrame: return;
        case Change::UpdateCallback: tween.OnUpdate([] {}); return;
        case Change::StepCallback: tween.OnStepComplete([] {}); return;
        case Change::PauseAndPlay: tween.Pause(); return;
        case Change::ElapsedInTheWalk:
            askers.push_back(Tweens::To(scratch, 1.0f, 100.0f).OnUpdate([tween] { (void)tween.Elapsed(); }));
            return;
        }
    }
    TweenSystem& System() { return world.System<TweenSystem>(); }

    float laned = 0.0f;
    float general = 0.0f;
    float scratch = 0.0f;
    std::vector<Tween> askers;
    int frame = 0;
    int lanedCompletions = 0;
    int generalCompletions = 0;
    int frameLanedCompleted = -1;
    int frameGeneralCompleted = -1;
};

TEST_P(LaneAndGeneralPath, ShowTheSameValuesAndEndOnTheSameFrame) {
    const PathCase& c = GetParam();
    const Tween lanedTween = MakeLaned(c);
    const Tween generalTween = MakeGeneral(c);
    bool wasInALane = false;
    for (frame = 1; frame <= 400 && (lanedTween.IsActive() || generalTween.IsActive()); ++frame) {
        if (frame == ChangeFrame) {
            Apply(c.change, lanedTween);
            Apply(c.change, generalTween);
        }
        if (frame == ChangeFrame + 4 && c.change == Change::PauseAndPlay) {
            lanedTween.Play();
            generalTween.Play();
        }
        world.Step();
        wasInALane = wasInALane || System().LanedCount() == 1;
        ASSERT_NEAR(laned, general, 1e-4f) << "frame " << frame;
        const bool asked = c.change == Change::ElapsedEveryFrame || c.change == Change::ElapsedInTheWalk;
        if (asked && lanedTween.IsActive()) {
            ASSERT_NEAR(lanedTween.Elapsed(), generalTween.Elapsed(), 1e-5f) << "frame " << frame;
            ASSERT_EQ(lanedTween.CompletedLoops(), generalTween.CompletedLoops()) << "frame " << frame;
        }
    }
    for (const Tween& asker : askers) asker.Kill();
    EXPECT_TRUE(wasInALane) << "the plain tween never took the fast lane";
    EXPECT_EQ(lanedCompletions, 1);
    EXPECT_EQ(generalCompletions, 1);
    EXPECT_EQ(frameLanedCompleted, frameGeneralCompleted);
    EXPECT_FLOAT_EQ(laned, general);
    EXPECT_EQ(System().LanedCount(), 0u);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Tweens, LaneAndGeneralPath,
    ::testing::Values(PathCase{"OneLoop", Ease::OutQuad, 1, LoopType::Restart, true, Change::None},
                      PathCase{"OneLoopThroughASetter", Ease::OutQuad, 1, LoopType::Restart, false, Change::None},
                      PathCase{"YoyoLoopEnds", Ease::InOutQuad, 5, LoopType::Yoyo, true, Change::None},
                      PathCase{"RestartLoopEnds", Ease::OutBack, 4, LoopType::Restart, false, Change::None},
                      PathCase{"IncrementalLoopEnds", Ease::Linear, 4, LoopType::Incremental, true, Change::None},
                      PathCase{"UpdateCallbackAdded", Ease::InOutSine, 3, LoopType::Yoyo, true, Change::UpdateCallback},
                      PathCase{"StepCallbackAdded", Ease::OutCubic, 3, LoopType::Yoyo, false, Change::StepCallback},
                      PathCase{"ElapsedAskedEveryFrame", Ease::OutBounce, 3, LoopType::Restart, true, Change::ElapsedEveryFrame},
                      PathCase{"ElapsedAskedInTheWalk", Ease::InOutQuad, 3, LoopType::Yoyo, true, Change::ElapsedInTheWalk},
                      PathCase{"ElapsedAskedInTheWalkThroughASetter", Ease::OutQuad, 2, LoopType::Restart, false,
                               Change::ElapsedInTheWalk},
                      PathCase{"PausedAndPlayedOn", Ease::InQuad, 2, LoopType::Yoyo, true, Change::PauseAndPlay}),
    [](const auto& info) { return std::string(info.param.name); });

// A sequence whose end starts a new tween on a float another tween still
// drives, as one camera wipe starts from where the last one should have
// ended. The other tween's write of the frame, in a lane or at its loop's
// end, must land before the sequence's callback, never over the new start.
struct OrderCase {
    const char* name;
    bool plainFloat;        // the other tween writes through the float's address, not a setter
    bool madeFirst;         // made before the sequence, or after it
    float otherDuration;    // 0.5 s ends in the sequence's last frame
    bool endsThatFrame;

    friend void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }
};

class ACallbackAfterTheLanes : public TweenFixture, public ::testing::WithParamInterface<OrderCase> {
protected:
    Tween MakeOther(const OrderCase& c) {
        const Tween tween = c.plainFloat ? Tweens::To(value, 1.0f, c.otherDuration) : TweenValue(1.0f, c.otherDuration);
        return tween.SetEase(Ease::Linear);
    }
    void MakeSequence() {
        Tweens::Sequence().AppendInterval(0.5f).OnComplete([this] {
            value = 5.0f;
            Tweens::To(value, 9.0f, 0.5f).SetEase(Ease::Linear);
            ++started;
        });
    }
    int started = 0;
};

TEST_P(ACallbackAfterTheLanes, KeepsTheStartItGaveTheNextTween) {
    const OrderCase& c = GetParam();
    Tween other;
    if (c.madeFirst) other = MakeOther(c);
    MakeSequence();
    if (!c.madeFirst) other = MakeOther(c);
    Frames(10);
    ASSERT_EQ(world.System<TweenSystem>().LanedCount(), 1u) << "the other tween should play in a lane";
    for (int frame = 0; frame < 40 && started == 0; ++frame) world.Step();
    ASSERT_EQ(started, 1);
    EXPECT_EQ(other.IsActive(), !c.endsThatFrame);
    EXPECT_FLOAT_EQ(value, 5.0f) << "the other tween wrote over the new tween's start";
    if (!c.endsThatFrame) return;  // two tweens on one value: the game kills the older one
    Frames(1);
    EXPECT_NEAR(value, 5.0f + 4.0f / 30.0f, 1e-4f) << "the new tween plays from its start";
}

INSTANTIATE_TEST_SUITE_P(Tweens, ACallbackAfterTheLanes,
                         ::testing::Values(OrderCase{"EndingInTheSameFrame", true, true, 0.5f, true},
                                           OrderCase{"EndingInTheSameFrameThroughASetter", false, true, 0.5f, true},
                                           OrderCase{"MadeAfterTheSequence", true, false, 0.5f, true},
                                           OrderCase{"StillRunning", true, true, 1.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

using FloatLanes = TweenFixture;

TEST_F(FloatLanes, CompleteAndKillReachATweenInALane) {
    int completions = 0;
    int kills = 0;
    const Tween completed = Tweens::To(value, 10.0f, 1.0f).SetId("SpendMoney").OnComplete([&completions] { ++completions; });
    float other = 0.0f;
    const Tween killed = Tweens::To(other, 10.0f, 1.0f).SetId("SpendStar").OnComplete([&completions] { ++completions; })
                             .OnKill([&kills] { ++kills; });
    Frames(10);
    ASSERT_EQ(world.System<TweenSystem>().LanedCount(), 2u);
    EXPECT_EQ(Tweens::ActiveCount(), 2u);
    EXPECT_TRUE(Tweens::IsTweening("SpendStar"));
    const float killedAt = other;

    EXPECT_EQ(Tweens::Complete("SpendMoney"), 1);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
    killed.Kill();
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completions, 1) << "Kill runs no completion callback";
    Frames(5);
    EXPECT_FLOAT_EQ(other, killedAt) << "a killed tween leaves its value where it was";
    EXPECT_FALSE(completed.IsActive());
    EXPECT_FALSE(killed.IsActive());
    EXPECT_EQ(world.System<TweenSystem>().LanedCount(), 0u);
}

// Holds the float a tween drives, as a component tweening its own field would.
class Gauge final : public Component {
public:
    float level = 0.0f;
};

TEST_F(FloatLanes, ATargetDestroyedInALaneEndsTheTweenSilently) {
    GameObject& object = world.CreateObject("gauge");
    Gauge& gauge = object.AddComponent<Gauge>();
    bool called = false;
    const Tween tween = Tweens::To(gauge.level, 1.0f, 1.0f)
                            .SetTarget(object)
                            .OnComplete([&called] { called = true; })
                            .OnKill([&called] { called = true; });
    Frames(3);
    ASSERT_EQ(world.System<TweenSystem>().LanedCount(), 1u);
    world.Destroy(object);
    Frames(1);  // the object goes at the end of this frame; the tween step sees it the next
    Frames(1);
    // Asked before the handle, which would end the tween on its own.
    EXPECT_EQ(world.System<TweenSystem>().LanedCount(), 0u) << "a lane must not write into a destroyed object";
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(called);
}

// Two lane tweens with the same id reach a loop's end in the same frame:
// one completes, and its completion kills every tween with the id, the one
// still on its way back into its lane included. Made in either order, so
// that either may go first.
class KillAtALoopEnd : public TweenFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(KillAtALoopEnd, ReachesTheOtherTweenOnItsWayThrough) {
    float looping = 0.0f;
    Tween survivor;
    const auto makeLooping = [&] { survivor = Tweens::To(looping, 1.0f, 0.5f).SetLoops(3).SetId("Pulse"); };
    const auto makeEnding = [&] {
        Tweens::To(value, 1.0f, 0.5f).SetEase(Ease::Linear).SetId("Pulse").OnComplete([] { Tweens::Kill("Pulse"); });
    };
    if (GetParam()) {
        makeLooping();
        makeEnding();
    } else {
        makeEnding();
        makeLooping();
    }
    Frames(10);
    ASSERT_EQ(world.System<TweenSystem>().LanedCount(), 2u);
    Frames(20);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(survivor.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_EQ(world.System<TweenSystem>().LanedCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Tweens, KillAtALoopEnd, ::testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("LoopingFirst") : std::string("EndingFirst"); });

} // namespace
} // namespace Engine

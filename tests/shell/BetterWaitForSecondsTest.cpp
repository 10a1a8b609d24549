/*
 * Checks the pooled waits that routines pause on, one kind running on game time and one on real
 * time. A caller holds a wait through a handle, and the wait returns to its pool when that handle
 * goes, whether the pause ended, the routine was stopped or nobody awaited it. The pools are
 * reached through static calls and outlast a single test, so the tests compare with counts taken
 * at their start instead of fixed numbers. The fixture's world supplies both clocks, and RunFor
 * moves them on.
 */
#include "shell/BetterWaitForSeconds.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace Kiln::Utilities {
namespace {

// Runs pooled waits the way the game's step routines do.
class Sequence final : public Engine::Component {
public:
    Engine::Routine WaitGameTime(float seconds) {
        // The handle is a temporary of this expression, so it lives in the suspended routine and
        // goes when the routine resumes or is destroyed. That is what gives the wait back.
        co_await BetterWaitForSeconds::Wait(seconds);
        ++finished;
    }
    Engine::Routine WaitRealTime(float seconds) {
        co_await BetterWaitForSeconds::WaitRealtime(seconds);
        ++finished;
    }
    Engine::Routine StepsWithPauses(int steps, float pause) {
        for (int i = 0; i < steps; ++i) {
            // Each pause asks for a wait after the one before has been returned, so a routine
            // holds at most one at a time.
            co_await BetterWaitForSeconds::Wait(pause);
            ++finished;
        }
    }

    // Shared by all routines started on this component, so it counts finished pauses, not
    // routines.
    int finished = 0;
};

class BetterWaitForSecondsTest : public ::testing::Test {
protected:
    // Declared first because the two references below are made from it; the world owns what they
    // refer to.
    Engine::World world;
    Engine::GameObject& object = world.CreateObject("sequence");
    Sequence& sequence = object.AddComponent<Sequence>();
};

TEST_F(BetterWaitForSecondsTest, TwoWaitsOfOneKindAskedInOneFrameAreDistinctObjects) {
    // All four handles stay alive to the end of the test. If two shared one object, the later call
    // would overwrite the end time of the earlier.
    const auto first = BetterWaitForSeconds::Wait(1.0f);
    const auto second = BetterWaitForSeconds::Wait(1.0f);
    const auto firstReal = BetterWaitForSeconds::WaitRealtime(1.0f);
    const auto secondReal = BetterWaitForSeconds::WaitRealtime(1.0f);
    ASSERT_NE(first.Get(), nullptr);
    EXPECT_NE(first.Get(), second.Get());
    ASSERT_NE(firstReal.Get(), nullptr);
    EXPECT_NE(firstReal.Get(), secondReal.Get());
}

TEST_F(BetterWaitForSecondsTest, EndsAtTheClockOfItsKindPlusTheSeconds) {
    // Half speed for one second pulls the clocks apart, to 0.5 and 1.0, so the waits must end at
    // 2.5 and 3.0 and a mix-up of clocks would show.
    world.SetTimeScale(0.5f);
    world.RunFor(1.0f);
    const auto wait = BetterWaitForSeconds::Wait(2.0f);
    const auto realtime = BetterWaitForSeconds::WaitRealtime(2.0f);
    EXPECT_FLOAT_EQ(wait->waitUntil, static_cast<float>(world.Time().time + 2.0));
    EXPECT_FLOAT_EQ(realtime->waitUntil, static_cast<float>(world.Time().realtimeSinceStartup + 2.0));
    EXPECT_NEAR(world.Time().time, 0.5, 1e-4);
    EXPECT_NEAR(world.Time().realtimeSinceStartup, 1.0, 1e-4);
}

TEST_F(BetterWaitForSecondsTest, KeepsWaitingUntilItsClockReachesTheEnd) {
    const auto wait = BetterWaitForSeconds::Wait(0.5f);
    // Stops at 0.45 and then at 0.55, on either side of the end at 0.5, so rounding of the frames
    // cannot decide the result.
    world.RunFor(0.45f);
    EXPECT_TRUE(wait->KeepWaiting());
    world.RunFor(0.1f);
    EXPECT_FALSE(wait->KeepWaiting());
}

TEST_F(BetterWaitForSecondsTest, GameTimeWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
    struct Case {
        float timeScale;
        bool realtime;
        float secondsToFinish;  // unscaled seconds until the 1 s wait ends
    };
    for (const Case& c : {Case{1.0f, false, 1.0f}, Case{2.0f, false, 0.5f}, Case{0.5f, false, 2.0f},
                          Case{2.0f, true, 1.0f}, Case{0.0f, true, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << (c.realtime ? " realtime" : " game time"));
        world.SetTimeScale(c.timeScale);
        // The cases share one component, so the count of the case before has to go.
        sequence.finished = 0;
        sequence.StartRoutine(c.realtime ? sequence.WaitRealTime(1.0f) : sequence.WaitGameTime(1.0f));
        // Looks 0.05 seconds before and after the expected end. At scale 2 that is 0.45 and 0.55
        // unscaled, or 0.9 and 1.1 of game time around the 1 second wait.
        world.RunFor(c.secondsToFinish - 0.05f);
        EXPECT_EQ(sequence.finished, 0);
        world.RunFor(0.1f);
        EXPECT_EQ(sequence.finished, 1);
    }
}

TEST_F(BetterWaitForSecondsTest, PausedGameTimeHoldsGameTimeWaits) {
    world.SetTimeScale(0.0f);
    sequence.StartRoutine(sequence.WaitGameTime(0.1f));
    world.RunFor(5.0f);
    EXPECT_EQ(sequence.finished, 0);
}

TEST_F(BetterWaitForSecondsTest, AFinishedWaitGoesBackIntoItsPool) {
    const std::size_t resting = BetterWaitForSeconds::PooledWaits();
    const std::size_t restingReal = BetterWaitForSeconds::PooledRealtimeWaits();
    sequence.StartRoutine(sequence.WaitGameTime(0.2f));
    sequence.StartRoutine(sequence.WaitRealTime(0.2f));
    // No step has run yet: StartRoutine itself carries the routine to its first pause, so the wait
    // is already out of the pool.
    EXPECT_EQ(BetterWaitForSeconds::PooledWaits(), resting - 1);
    EXPECT_EQ(BetterWaitForSeconds::PooledRealtimeWaits(), restingReal - 1);

    world.RunFor(0.3f);
    EXPECT_EQ(sequence.finished, 2);
    EXPECT_EQ(BetterWaitForSeconds::PooledWaits(), resting);
    EXPECT_EQ(BetterWaitForSeconds::PooledRealtimeWaits(), restingReal);
}

TEST_F(BetterWaitForSecondsTest, ARoutineStoppedMidWaitGivesItsWaitBack) {
    const std::size_t resting = BetterWaitForSeconds::PooledWaits();
    auto handle = sequence.StartRoutine(sequence.WaitGameTime(10.0f));
    // A second routine shows that stopping the first gives back only its own wait: the pool goes
    // from two short to one short, then to full.
    sequence.StartRoutine(sequence.WaitGameTime(10.0f));
    world.RunFor(0.5f);
    ASSERT_EQ(BetterWaitForSeconds::PooledWaits(), resting - 2);

    handle.Stop();
    EXPECT_EQ(BetterWaitForSeconds::PooledWaits(), resting - 1);
    EXPECT_EQ(sequence.finished, 0);
    // The step carries out the destruction, which ends the second routine and returns its wait.
    // The count is read above because the component must not be used after this.
    world.Destroy(object);
    world.Step();
    EXPECT_EQ(BetterWaitForSeconds::PooledWaits(), resting);
}

TEST_F(BetterWaitForSecondsTest, ADroppedWaitThatWasNeverAwaitedGoesBackToo) {
    const std::size_t resting = BetterWaitForSeconds::PooledWaits();
    { const auto unused = BetterWaitForSeconds::Wait(1.0f); }
    EXPECT_EQ(BetterWaitForSeconds::PooledWaits(), resting);
}

TEST_F(BetterWaitForSecondsTest, MakesNoNewWaitsOnceThePoolIsWarm) {
    // More sequences at once than the pool starts with, so it must grow once.
    const int sequences = BetterWaitForSeconds::POOL_INITIAL_SIZE + 3;
    for (int i = 0; i < sequences; ++i) sequence.StartRoutine(sequence.StepsWithPauses(3, 0.1f));
    // Three pauses of 0.1 take about 0.3 seconds, so 0.5 lets every sequence finish.
    world.RunFor(0.5f);
    ASSERT_EQ(sequence.finished, sequences * 3);
    const std::size_t warm = BetterWaitForSeconds::MadeWaits();
    EXPECT_GE(warm, static_cast<std::size_t>(sequences));

    // The same number at once as before, so the waits already made are enough. A total that rises
    // here means that waits are not coming back.
    for (int i = 0; i < sequences; ++i) sequence.StartRoutine(sequence.StepsWithPauses(3, 0.1f));
    world.RunFor(0.5f);
    EXPECT_EQ(sequence.finished, sequences * 6);
    EXPECT_EQ(BetterWaitForSeconds::MadeWaits(), warm);
}

TEST_F(BetterWaitForSecondsTest, AReturnedWaitIsHandedOutAgain) {
    // The handle goes at the end of the statement, so the wait is back in the pool before the next
    // line asks. The pointers are only compared, never read through; they match because the last
    // wait returned is the first handed out.
    const BetterWaitForSeconds::WaitForSeconds* first = BetterWaitForSeconds::Wait(0.1f).Get();
    const BetterWaitForSeconds::WaitForSeconds* next = BetterWaitForSeconds::Wait(0.1f).Get();
    EXPECT_EQ(first, next);
}

} // namespace
} // namespace Kiln::Utilities

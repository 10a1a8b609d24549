/*
 * Exercises named, repeating timers by stepping a world and reading a journal of which callbacks
 * ran, in order. Timer::Create hands each timer to a manager in the current world, which updates
 * them in creation order every frame. Create returns a handle that tests false once its timer has
 * ended or been removed. Run times mostly end a little past or short of a due moment, so frame
 * rounding does not decide the result.
 */
#include "shell/Timer.h"
#include "shell/TimerManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kiln::Utilities {
namespace {

using Journal = std::vector<std::string>;

class TimerTest : public ::testing::Test {
protected:
    // A callback that writes its name into the journal.
    Timer::Action Note(std::string name) {
        return [this, name = std::move(name)] { journal.push_back(name); };
    }
    [[nodiscard]] int Fired(const std::string& name) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), name));
    }

    // Declared before the world, so it is destroyed after it: callbacks held by timers in the
    // world point into this fixture.
    Journal journal;
    Engine::World world;
};

TEST_F(TimerTest, RepeatsEveryIntervalWithoutDrifting) {
    // 0.21 s is 12.6 frames, so a firing can come part of a frame late. That excess has to count
    // towards the next period.
    Timer::Create(Note("tick"), 0.21f);
    // 47 periods fit in 10 s; restarting each period at the frame it fired
    // (13 frames of 1/60 s) would fit only 46.
    world.RunFor(10.0f);
    EXPECT_EQ(Fired("tick"), 47);
}

TEST_F(TimerTest, ACountedTimerFiresNTimesThenEndsOnePeriodLater) {
    // After the interval come the name, whether to stop earlier timers of that name, whether to
    // ignore the time scale, the number of firings, and whether to fire at once. Here the ticks
    // fall at 0.5, 1.0 and 1.5 s and the end callback at 2.0 s.
    const auto timer = Timer::Create(Note("tick"), 0.5f, "count", false, false, 3, false);
    timer->SetOnTimerEnds(Note("ends"));
    world.RunFor(1.55f);
    EXPECT_EQ(journal, (Journal{"tick", "tick", "tick"}));
    world.RunFor(0.5f);
    EXPECT_EQ(journal, (Journal{"tick", "tick", "tick", "ends"}));
    EXPECT_FALSE(timer) << "an ended timer leaves the list";
    EXPECT_FALSE(Timer::IsFuncActive("count"));
}

TEST_F(TimerTest, TriggeredImmediatelyWithOneIterationFiresAtCreationThenEnds) {
    const auto timer = Timer::Create(Note("tick"), 0.5f, "once", false, false, 1, true);
    timer->SetOnTimerEnds(Note("ends"));
    // The tick ran inside Create, before the end callback was attached. It used up the single
    // iteration, so the next period, at 0.5 s, brings the end and no second tick.
    EXPECT_EQ(journal, (Journal{"tick"}));
    world.RunFor(0.45f);
    EXPECT_EQ(journal, (Journal{"tick"}));
    world.RunFor(0.1f);
    EXPECT_EQ(journal, (Journal{"tick", "ends"}));
    world.RunFor(2.0f);
    EXPECT_EQ(journal, (Journal{"tick", "ends"}));
}

TEST_F(TimerTest, TriggeredImmediatelyWithNoIterationsLeftRepeatsUntilStopped) {
    // Spending the immediate firing takes the count below 0, which never reaches 0 again.
    const auto timer = Timer::Create(Note("tick"), 0.5f, "zero", false, false, 0, true);
    timer->SetOnTimerEnds(Note("ends"));
    world.RunFor(2.1f);
    // One firing at creation, then one each at 0.5, 1.0, 1.5 and 2.0 s.
    EXPECT_EQ(Fired("tick"), 5);
    EXPECT_EQ(Fired("ends"), 0);
    Timer::StopTimer("zero");
    world.RunFor(2.0f);
    EXPECT_EQ(Fired("tick"), 5);
}

// The second callback takes two entries out of the list while the manager is walking it. The third
// and fourth must be neither skipped nor run twice.
TEST_F(TimerTest, RemovingTimersInsideACallbackLetsEveryOtherLiveTimerRunThatFrame) {
    Timer::Create(Note("first"), 0.1f, "first");
    Timer::Create(
        [this] {
            journal.push_back("second");
            Timer::StopTimer("first");   // already updated this frame
            Timer::StopTimer("second");  // itself
        },
        0.1f, "second");
    Timer::Create(Note("third"), 0.1f, "third");
    Timer::Create(Note("fourth"), 0.1f, "fourth");

    world.RunFor(0.11f);
    EXPECT_EQ(journal, (Journal{"first", "second", "third", "fourth"}));
    // The total is now 0.23 s, past the second period at 0.2 s but short of the third.
    world.RunFor(0.12f);
    EXPECT_EQ(journal, (Journal{"first", "second", "third", "fourth", "third", "fourth"}));
}

// All three are due in the same frame. The stopper was created first, so it runs before its
// target, and the last timer shows that the walk carries on after the removal.
TEST_F(TimerTest, ATimerStoppedBeforeItsTurnInTheFrameDoesNotFire) {
    Timer::Create([] { Timer::StopTimer("later"); }, 0.1f, "stopper");
    Timer::Create(Note("later"), 0.1f, "later");
    Timer::Create(Note("last"), 0.1f, "last");
    world.RunFor(0.11f);
    EXPECT_EQ(journal, (Journal{"last"}));
}

TEST_F(TimerTest, ATimerMadeInsideACallbackFirstRunsNextFrame) {
    Timer::Create(
        [this] {
            journal.push_back("maker");
            // With a zero interval this timer is due at once, so its absence from the journal
            // after the first run shows that it had to wait for the next frame.
            Timer::Create(Note("made"), 0.0f, "made", false, false, 1, false);
        },
        0.1f, "maker", false, false, 1, false);
    world.RunFor(0.11f);
    EXPECT_EQ(journal, (Journal{"maker"}));
    world.Step();
    EXPECT_EQ(journal, (Journal{"maker", "made"}));
}

TEST_F(TimerTest, LookupsByANameNoTimerHasFindNothing) {
    Timer::Create(Note("tick"), 0.1f, "known");
    Timer::StopTimer("unknown");
    EXPECT_FALSE(Timer::GetTimer("unknown"));
    EXPECT_FALSE(Timer::IsFuncActive("unknown"));
    EXPECT_TRUE(Timer::IsFuncActive("known"));
    world.RunFor(0.11f);
    EXPECT_EQ(Fired("tick"), 1);
}

TEST_F(TimerTest, StopTimerRemovesTheFirstOfANameAndStopAllTimersEveryOne) {
    const auto first = Timer::Create(Note("a"), 0.1f, "shared");
    const auto second = Timer::Create(Note("b"), 0.1f, "shared");
    const auto third = Timer::Create(Note("c"), 0.1f, "shared");
    EXPECT_EQ(Timer::GetTimer("shared"), first);

    Timer::StopTimer("shared");
    EXPECT_FALSE(first);
    // With the first one gone, the lookup by name moves on to the next oldest.
    EXPECT_EQ(Timer::GetTimer("shared"), second);

    Timer::StopAllTimers("shared");
    EXPECT_FALSE(second);
    EXPECT_FALSE(third);
    world.RunFor(0.5f);
    EXPECT_TRUE(journal.empty());
}

// The fourth argument clears both earlier timers of the name, and must do so before the new one
// joins the list, or it would be removed with them.
TEST_F(TimerTest, StopAllWithSameIDReplacesTheEarlierTimers) {
    Timer::Create(Note("old"), 0.1f, "blink");
    Timer::Create(Note("old"), 0.1f, "blink");
    Timer::Create(Note("new"), 0.1f, "blink", true);
    world.RunFor(0.11f);
    EXPECT_EQ(journal, (Journal{"new"}));
}

TEST_F(TimerTest, UnscaledTimersRunWhileTheGameIsPaused) {
    world.SetTimeScale(0.0f);
    Timer::Create(Note("scaled"), 0.1f, "scaled");
    Timer::Create(Note("unscaled"), 0.1f, "unscaled", false, true);
    world.RunFor(0.35f);
    EXPECT_EQ(Fired("scaled"), 0);
    // Time still passes for RunFor at scale zero, so the unscaled timer fires at 0.1, 0.2 and 0.3
    // s.
    EXPECT_EQ(Fired("unscaled"), 3);
}

TEST_F(TimerTest, SkipIntervalAndBaseIntervalReshapeARunningTimer) {
    const auto timer = Timer::Create(Note("tick"), 10.0f, "slow");
    timer->SkipIntervalTo(0.05f);
    world.RunFor(0.06f);
    EXPECT_EQ(Fired("tick"), 1) << "fired once the skipped-to seconds ran out";

    timer->SetBaseInterval(0.25f);
    EXPECT_FLOAT_EQ(timer->GetBaseInterval(), 0.25f);
    // The firing restarted the countdown from the old 10 seconds, so the current period is cut to
    // 0.25 s as well. Four more firings then fit into 1.1 s, at 0.25, 0.5, 0.75 and 1.0, which
    // makes five in all.
    timer->SkipIntervalTo(0.25f);
    world.RunFor(1.1f);
    EXPECT_EQ(Fired("tick"), 5) << "then every new period";
}

TEST_F(TimerTest, DestroySelfStopsTheTimer) {
    const auto timer = Timer::Create(Note("tick"), 0.1f);
    timer->DestroySelf();
    // The handle turns false straight away, without waiting for a frame.
    EXPECT_FALSE(timer);
    world.RunFor(0.5f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TimerTest, TheManagerIsMadeOnFirstUseOnAnObjectNamedTimerManager) {
    EXPECT_EQ(world.FindObject("TimerManager"), nullptr);
    Timer::Create(Note("tick"), 0.1f);
    const Engine::GameObject* holder = world.FindObject("TimerManager");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetComponent<TimerManager>(), TimerManager::Instance());
    Timer::Create(Note("tick"), 0.1f);
    // Both timers are counted by one manager, so the second Create reused the first one's.
    EXPECT_EQ(TimerManager::Instance()->LiveCount(), 2u);
}

// The manager's object goes with its scene, so the next Create must notice the loss and build
// another rather than use the destroyed one.
TEST_F(TimerTest, AfterTheManagersSceneIsUnloadedANewManagerRunsNewTimers) {
    world.RegisterScene("Next", [](Engine::World&) {});
    const auto old = Timer::Create(Note("old scene"), 0.1f);
    world.LoadScene("Next");
    EXPECT_FALSE(old) << "the old timers ended with their scene";

    Timer::Create(Note("new scene"), 0.1f);
    world.RunFor(0.11f);
    EXPECT_EQ(journal, (Journal{"new scene"}));
}

} // namespace
} // namespace Kiln::Utilities

namespace {

// Uses no fixture, because TimerTest would bring a world with it. The timer is asked to fire at
// once, so the callback would already have run inside Create if a timer had been made.
TEST(TimerWithoutWorld, CreatesNothingAndRunsNothing) {
    bool ran = false;
    const auto timer = Kiln::Utilities::Timer::Create([&ran] { ran = true; }, 0.1f, "none", false, false, 1, true);
    EXPECT_FALSE(timer);
    EXPECT_FALSE(ran);
}

} // namespace

/*
 * Checks how routines owned by a component run: when they resume, what stops them and what their
 * handles report afterwards. The stepper has small routines for the different waits, and many of
 * them write the world's frame count to a journal, so a test can name the exact frame of a
 * resumption. A routine runs inside StartRoutine up to its first wait, and the rest of it runs
 * during world steps. The count is 0 before the first step.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Journal = std::vector<std::string>;

// A component whose routines write what they do, frame by frame.
class Stepper final : public Component {
public:
    explicit Stepper(Journal& journal) : log(journal) {}

    Routine Waits(float seconds) {
        log.push_back("before " + std::to_string(GetWorld().Time().frameCount));
        co_await WaitForSeconds(seconds);
        log.push_back("after " + std::to_string(GetWorld().Time().frameCount));
    }
    Routine RealtimeWaits(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        log.push_back("real " + std::to_string(GetWorld().Time().frameCount));
    }
    Routine Frames(int count) {
        // Each pass logs before it waits, so the last line comes count - 1 steps after the start
        // and one more step is needed for the routine to end.
        for (int i = 0; i < count; ++i) {
            log.push_back("frame " + std::to_string(GetWorld().Time().frameCount));
            co_await NextFrame();
        }
    }
    Routine UntilFlag() {
        co_await WaitUntil([this] { return flag; });
        log.push_back("flag " + std::to_string(GetWorld().Time().frameCount));
    }
    Routine Child() {
        log.push_back("child start");
        co_await NextFrame();
        log.push_back("child end");
    }
    Routine Parent() {
        log.push_back("parent start");
        // The parent goes on in the same frame in which the child finishes, without losing one in
        // between.
        co_await Child();
        log.push_back("parent end " + std::to_string(GetWorld().Time().frameCount));
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("broken step");
    }
    Routine AtEndOfFrame() {
        co_await EndOfFrame();
        log.push_back("end of frame " + std::to_string(GetWorld().Time().frameCount));
    }
    Routine Guarded(bool& destroyedLocal) {
        // The destructor sets the caller's bool when the routine's locals are destroyed, which
        // shows the cleanup even if the wait below never ends. The bool is held by reference and
        // must outlive the routine.
        struct Flag {
            bool& set;
            ~Flag() { set = true; }
        } guard{destroyedLocal};
        // Far longer than any test here runs, so the routine can only end by being stopped.
        co_await WaitForSeconds(100.0f);
        log.push_back("never");
    }

    bool flag = false;

private:
    Journal& log;
};

class RoutineTest : public ::testing::Test {
protected:
    // Declared before the world and so destroyed after it, which keeps the stepper's reference
    // valid while the world is torn down.
    Journal journal;
    World world;
    GameObject& object = world.CreateObject("stepper");
    Stepper& stepper = object.AddComponent<Stepper>(journal);
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    stepper.StartRoutine(stepper.Frames(2));
    EXPECT_EQ(journal, (Journal{"frame 0"}));
    world.Step();
    world.Step();
    EXPECT_EQ(journal, (Journal{"frame 0", "frame 1"}));
}

TEST_F(RoutineTest, GameTimeWaitsFollowTheTimeScale) {
    world.SetTimeScale(0.5f);
    stepper.StartRoutine(stepper.Waits(1.0f));
    world.RunFor(1.5f);
    EXPECT_EQ(journal.size(), 1u) << "only 0.75 s of game time passed";
    world.RunFor(0.6f);
    ASSERT_EQ(journal.size(), 2u);
    // One second of game time at half speed takes two real seconds, which is 120 frames at 60 a
    // second.
    EXPECT_EQ(journal[1], "after 120") << "resumes in the first frame whose game clock reaches 1 s";
}

TEST_F(RoutineTest, RealtimeWaitsIgnoreAPausedGame) {
    world.SetTimeScale(0.0f);
    stepper.StartRoutine(stepper.RealtimeWaits(0.5f));
    // Half a second is 30 frames, counted although the game clock stands still.
    world.RunFor(0.5f);
    EXPECT_EQ(journal, (Journal{"real 30"}));
}

TEST_F(RoutineTest, ConditionIsAskedEveryFrame) {
    stepper.StartRoutine(stepper.UntilFlag());
    world.Step();
    world.Step();
    // Set between the second and third step, so frame 3 is the first whose check finds it true.
    stepper.flag = true;
    world.Step();
    EXPECT_EQ(journal, (Journal{"flag 3"}));
}

TEST_F(RoutineTest, AwaitedRoutineRunsInsideItsParent) {
    stepper.StartRoutine(stepper.Parent());
    EXPECT_EQ(journal, (Journal{"parent start", "child start"}));
    world.Step();
    EXPECT_EQ(journal, (Journal{"parent start", "child start", "child end", "parent end 1"}));
}

TEST_F(RoutineTest, StoppingByHandleEndsItAndRunsLocalDestructors) {
    bool destroyed = false;
    RoutineHandle handle = stepper.StartRoutine(stepper.Guarded(destroyed));
    EXPECT_TRUE(handle.IsRunning());
    // Stopping acts at once: the locals are already destroyed at the next check, with no step in
    // between.
    handle.Stop();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(destroyed);
    world.RunFor(1.0f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(RoutineTest, HidingOrDestroyingTheOwnerStopsItsRoutines) {
    bool hiddenLocal = false;
    bool destroyedLocal = false;
    RoutineHandle first = stepper.StartRoutine(stepper.Guarded(hiddenLocal));
    // Hiding stops the routine immediately, whereas destroying the object further down needs a
    // step to take effect.
    object.SetActive(false);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(hiddenLocal);

    object.SetActive(true);
    RoutineHandle second = stepper.StartRoutine(stepper.Guarded(destroyedLocal));
    world.Destroy(object);
    world.Step();
    EXPECT_FALSE(second.IsRunning());
    EXPECT_TRUE(destroyedLocal);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutineAndNamesItsOwner) {
    LogCapture capture;
    RoutineHandle failing = stepper.StartRoutine(stepper.Throws());
    // Started after the failing routine and due in the same step, so it shows that the exception
    // does not keep the others from running.
    RoutineHandle healthy = stepper.StartRoutine(stepper.Frames(3));
    world.Step();
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(healthy.IsRunning());
    EXPECT_TRUE(capture.Contains("stepper", LogLevel::Error));
    EXPECT_TRUE(capture.Contains("broken step", LogLevel::Error));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterTheFramesUpdates) {
    struct Starter final : Component {
        Stepper* target = nullptr;
        void Update() override {
            // Starting from an Update puts the wait in the middle of frame 2, and the routine must
            // resume at the end of that same frame, not the next.
            if (GetWorld().Time().frameCount == 2) target->StartRoutine(target->AtEndOfFrame());
        }
    };
    object.AddComponent<Starter>().target = &stepper;
    world.Step();
    world.Step();
    EXPECT_EQ(journal, (Journal{"end of frame 2"}));
}

TEST_F(RoutineTest, HandlesStaySafeAfterTheSlotIsReused) {
    RoutineHandle old = stepper.StartRoutine(stepper.Frames(1));
    // A routine of one pass ends in the first step, so its slot is free by the time the next one
    // starts.
    world.Step();
    world.Step();
    EXPECT_FALSE(old.IsRunning());
    RoutineHandle fresh = stepper.StartRoutine(stepper.Frames(5));
    old.Stop();
    EXPECT_TRUE(fresh.IsRunning()) << "stopping a stale handle must not stop the routine now in its slot";
}

TEST_F(RoutineTest, HiddenComponentRefusesToStartRoutines) {
    LogCapture capture;
    object.SetActive(false);
    // A routine that started would log "frame 0" right away, so the empty journal shows that its
    // body never ran.
    RoutineHandle handle = stepper.StartRoutine(stepper.Frames(2));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(capture.Contains("not active", LogLevel::Warning));
}

TEST_F(RoutineTest, RoutineMayDeactivateItsOwnObject) {
    struct SelfHider final : Component {
        Routine HideSoon() {
            co_await NextFrame();
            // The object is hidden from inside the running routine. A coroutine may be destroyed
            // only while suspended, so its body still runs on to the next co_await and must end
            // there.
            GetGameObject().SetActive(false);
            co_await NextFrame();
            ADD_FAILURE() << "a hidden component's routine must not resume";
        }
    };
    auto& hider = world.CreateObject("hider").AddComponent<SelfHider>();
    RoutineHandle handle = hider.StartRoutine(hider.HideSoon());
    world.Step();
    EXPECT_FALSE(handle.IsRunning());
    // Several more frames give a routine that was wrongly kept the chance to resume and report the
    // failure.
    world.RunFor(0.1f);
}

} // namespace
} // namespace Engine

/*
 * Checks a helper that runs an action once after a delay, tied to a component that owns it. The
 * delay counts scaled game time and advances only as the world is stepped. Hiding or destroying
 * the owner, or stopping the returned handle, cancels the action.
 */
#include "shell/Helper.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace Kiln::Utilities {
namespace {

// Has no behaviour of its own; it only gives the helper a component to tie the action to.
class Owner final : public Engine::Component {};

class InvokeActionTest : public ::testing::Test {
protected:
    // The members below are built from one another in this order: world, object, then owner.
    Engine::World world;
    Engine::GameObject& object = world.CreateObject("owner");
    Owner& owner = object.AddComponent<Owner>();
    int calls = 0;
};

TEST_F(InvokeActionTest, RunsTheActionOnceAfterTheDelayInGameTime) {
    world.SetTimeScale(0.5f);
    Helper::InvokeAction(owner, [this] { ++calls; }, 1.0f);
    // Gives 0.95 s of game time at half speed; the next 0.2 s brings it to 1.05 s, just past the
    // delay.
    world.RunFor(1.9f);
    EXPECT_EQ(calls, 0) << "half speed: 1 s of game time takes 2 s";
    world.RunFor(0.2f);
    EXPECT_EQ(calls, 1);
    world.RunFor(5.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(InvokeActionTest, AZeroDelayStillWaitsForTheNextFrame) {
    Helper::InvokeAction(owner, [this] { ++calls; }, 0.0f);
    EXPECT_EQ(calls, 0);
    world.Step();
    EXPECT_EQ(calls, 1);
}

TEST(InvokeAction, EndsWithoutRunningWhenItsOwnerGoesFirst) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*end)(Engine::World&, Engine::GameObject&, Engine::RoutineHandle&);
    };
    const Case cases[] = {
        {"owner hidden", [](Engine::World&, Engine::GameObject& o, Engine::RoutineHandle&) { o.SetActive(false); }},
        {"owner destroyed", [](Engine::World& w, Engine::GameObject& o, Engine::RoutineHandle&) { w.Destroy(o); }},
        {"handle stopped", [](Engine::World&, Engine::GameObject&, Engine::RoutineHandle& h) { h.Stop(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::World local;
        Engine::GameObject& holder = local.CreateObject("owner");
        Owner& component = holder.AddComponent<Owner>();
        int localCalls = 0;
        Engine::RoutineHandle handle = Helper::InvokeAction(component, [&localCalls] { ++localCalls; }, 0.5f);
        // Stops short of the 0.5 s delay, so the action is still pending when it is ended. The run
        // afterwards goes well past the due time.
        local.RunFor(0.2f);
        c.end(local, holder, handle);
        local.RunFor(1.0f);
        EXPECT_EQ(localCalls, 0);
        EXPECT_FALSE(handle.IsRunning());
    }
}

} // namespace
} // namespace Kiln::Utilities

#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "tests/engine/nav/NavTestPrinting.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Engine {
namespace {

// Two 4 x 4 rooms joined by a 0.9 m passage, 3 m long: room for one walker
// at a time, so two that meet in it cannot step aside.
NavMeshGeometry TwoRoomsAndAPassage() {
    NavMeshGeometry geometry;
    geometry.AddFloor(0.0f, 0.0f, 4.0f, 4.0f, 0.0f);
    geometry.AddFloor(4.0f, 1.55f, 7.0f, 2.45f, 0.0f);
    geometry.AddFloor(7.0f, 0.0f, 11.0f, 4.0f, 0.0f);
    return geometry;
}

const Vector3 West{1.0f, 0.0f, 2.0f};
const Vector3 East{10.0f, 0.0f, 2.0f};
const Vector3 InThePassage{5.5f, 0.0f, 2.0f};

class WalkersInAPassage : public ::testing::Test {
protected:
    void SetUp() override {
        surface = &world.CreateObject("Rooms").AddComponent<NavMeshSurface>();
        ASSERT_TRUE(surface->Build(TwoRoomsAndAPassage())) << surface->BuildError();
    }
    NavMeshAgent& MakeWalker(const Vector3& at) {
        GameObject& walker = world.CreateObject("Walker");
        walker.GetTransform().SetPosition(at);
        return walker.AddComponent<NavMeshAgent>(Ref<NavMeshSurface>(surface));
    }
    // Seconds until the agent is within 0.1 of its end, or the limit.
    float SecondsToArrive(NavMeshAgent& agent, float limit) {
        float seconds = 0.0f;
        for (; seconds < limit; seconds += FixedStep) {
            world.Step();
            if (!agent.PathPending() && agent.RemainingDistance() <= 0.1f) break;
        }
        return seconds;
    }

    World world;
    NavMeshSurface* surface = nullptr;
};

TEST_F(WalkersInAPassage, TwoMeetingHeadOnBothGetThrough) {
    NavMeshAgent& eastbound = MakeWalker(West);
    NavMeshAgent& westbound = MakeWalker(East);
    ASSERT_TRUE(eastbound.SetDestination(East));
    ASSERT_TRUE(westbound.SetDestination(West));
    // 9 m at 1.5 m/s is 6 s; slowing down and the wait before passing
    // through take two more.
    EXPECT_LT(SecondsToArrive(eastbound, 20.0f), 10.0f);
    EXPECT_LT(SecondsToArrive(westbound, 20.0f), 10.0f);
    EXPECT_EQ(eastbound.PathStatus(), NavPathStatus::Complete);
    EXPECT_LT(Vector3::Distance(westbound.GetTransform().Position(), West), 0.15f);
}

TEST_F(WalkersInAPassage, OneStandingInThePassageIsWalkedThrough) {
    NavMeshAgent& standing = MakeWalker(InThePassage);
    NavMeshAgent& walker = MakeWalker(West);
    ASSERT_TRUE(walker.SetDestination(East));
    EXPECT_LT(SecondsToArrive(walker, 20.0f), 10.0f);
    EXPECT_LT(Vector3::Distance(walker.GetTransform().Position(), East), 0.15f);
    EXPECT_LT(Vector3::Distance(standing.GetTransform().Position(), InThePassage), 0.3f) << "not shoved along";
}

TEST_F(WalkersInAPassage, WalkersWithRoomToPassDoNotWalkThroughEachOther) {
    // In the open rooms they step round each other: never closer than
    // their two radii, less a little for Detour's soft collisions.
    NavMeshAgent& a = MakeWalker({0.5f, 0.0f, 2.0f});
    NavMeshAgent& b = MakeWalker({3.5f, 0.0f, 2.0f});
    ASSERT_TRUE(a.SetDestination({3.5f, 0.0f, 2.0f}));
    ASSERT_TRUE(b.SetDestination({0.5f, 0.0f, 2.0f}));
    float closest = 100.0f;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        world.Step();
        closest = std::min(closest, Vector3::Distance(a.GetTransform().Position(), b.GetTransform().Position()));
    }
    EXPECT_GT(closest, 0.4f);
    EXPECT_LT(a.RemainingDistance(), 0.1f);
    EXPECT_LT(b.RemainingDistance(), 0.1f);
}

} // namespace
} // namespace Engine

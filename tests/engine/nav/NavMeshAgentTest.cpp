/*
 * Drives agents through a stepped world and checks what they report (path status, distance left,
 * velocity) against where their objects really end up. Each test gets a fresh world and surface
 * from the fixture, so nothing carries over between them. SetDestination answers at once whether
 * the target is acceptable, but the path is planned only in the next world step, so the tests step
 * before they read a planned path's status or length. Placing, warping and disabling take effect
 * in the call itself and are checked without a step.
 */
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "tests/engine/nav/NavAgentFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Engine {
namespace {

using TestRooms::TwoStoreyRoom;
using NavMeshAgents = NavAgentFixture;

// The distance agents report while a path is pending or its destination was refused, so that no
// "close enough" comparison can succeed by mistake.
constexpr float Infinity = std::numeric_limits<float>::infinity();

// Adding the component already places the agent, so no step is needed. The object starts 0.4 above
// the floor and must be pulled down to within 0.1 of it. With no destination the distance is 0,
// not infinity.
TEST_F(NavMeshAgents, EnablingPlacesTheAgentOnTheMeshBelowItsObject) {
    NavMeshAgent& agent = MakeWalker({6.0f, 0.4f, 2.0f});
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_TRUE(OnMesh(agent.GetTransform().Position()));
    EXPECT_NEAR(agent.GetTransform().Position().y, 0.0f, 0.1f);
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::None);
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
}

TEST_F(NavMeshAgents, RemainingDistanceFallsAsTheAgentWalksAndItArrives) {
    NavMeshAgent& agent = MakeWalker(TwoStoreyRoom::GroundFrontLeft);
    const Vector3 target{11.0f, 0.0f, 4.0f * 0.5f};
    ASSERT_TRUE(agent.SetDestination(target));
    EXPECT_TRUE(agent.PathPending()) << "planned in the navigation step, not at once";
    EXPECT_EQ(agent.RemainingDistance(), Infinity);

    // One step must be enough to plan a path of this length; the checks below depend on it.
    world.Step();
    ASSERT_FALSE(agent.PathPending());
    ASSERT_EQ(agent.PathStatus(), NavPathStatus::Complete);
    const float start = agent.RemainingDistance();
    // No path is shorter than the straight line. The 0.1 allows for both ends being moved slightly
    // onto the mesh.
    EXPECT_GE(start, Vector3::Distance(TwoStoreyRoom::GroundFrontLeft, target) - 0.1f);

    float previous = start;
    int rises = 0;
    // The cap of 1200 frames turns a stuck agent into a failed check below instead of an endless
    // loop.
    for (int frame = 0; frame < 60 * 20 && agent.RemainingDistance() > 0.02f; ++frame) {
        world.Step();
        // Rises are counted rather than asserted one by one, and up to 0.001 is put down to
        // rounding. The distance is measured along the path, so a bend must not make it grow.
        rises += agent.RemainingDistance() > previous + 1e-3f ? 1 : 0;
        previous = agent.RemainingDistance();
    }
    EXPECT_EQ(rises, 0);
    EXPECT_LE(agent.RemainingDistance(), 0.02f);
    EXPECT_LT(Vector3::Distance(agent.GetTransform().Position(), target), 0.1f);
    // At 1.5 units a second the walk takes about its length over the speed.
    EXPECT_LT(world.Time().time, start / agent.Speed() + 3.0);
}

TEST_F(NavMeshAgents, AnAgentOnTheGroundFloorReachesTheUpperFloorOverTheRamp) {
    NavMeshAgent& agent = MakeWalker(TwoStoreyRoom::GroundFrontLeft);
    ASSERT_TRUE(agent.SetDestination(TwoStoreyRoom::UpperFarLeft));
    std::vector<Vector3> trail;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        world.Step();
        trail.push_back(agent.GetTransform().Position());
        // Leaving the loop early keeps the last trail entry at the place of arrival; if the agent
        // never arrives, the checks on trail.back() fail instead.
        if (!agent.PathPending() && agent.RemainingDistance() < 0.05f) break;
    }
    ASSERT_EQ(agent.PathStatus(), NavPathStatus::Complete);
    EXPECT_NEAR(trail.back().y, TwoStoreyRoom::UpperHeight, 0.1f);
    EXPECT_LT(Vector3::Distance(trail.back(), TwoStoreyRoom::UpperFarLeft), 0.1f);
    for (const Vector3& at : trail) {
        // The band leaves out heights that count as standing on either floor, with slack for how
        // far the mesh may sit off the real surface. Anything inside it is in transit and must be
        // over the ramp, which catches an agent that jumps or cuts through the upper floor.
        const bool betweenFloors = at.y > 0.35f && at.y < TwoStoreyRoom::UpperHeight - 0.1f;
        if (!betweenFloors) continue;
        ASSERT_TRUE(TwoStoreyRoom::OverRamp(at)) << "between floors at " << at.x << ", " << at.y << ", " << at.z;
        EXPECT_NEAR(at.y, TwoStoreyRoom::RampHeight(at.x), 0.12f) << "on the ramp's surface at x " << at.x;
    }
}

TEST_F(NavMeshAgents, SpeedSetBeforeOrWhileWalkingIsKept) {
    NavMeshAgent& slow = MakeWalker({1.0f, 0.0f, 4.0f}, "Slow");
    NavMeshAgent& fast = MakeWalker({1.0f, 0.0f, 5.0f}, "Fast");
    slow.SetSpeed(0.5f);
    ASSERT_TRUE(slow.SetDestination({9.0f, 0.0f, 4.0f}));
    ASSERT_TRUE(fast.SetDestination({9.0f, 0.0f, 5.0f}));
    // The distances keep both agents walking when measured. After this second the fast one has
    // gone at most 1.5, and at speed 3 at most 3 more, so 4.5 of its 8 units. Had it arrived, its
    // velocity would say nothing about the setting.
    world.RunFor(1.0f);
    fast.SetSpeed(3.0f);
    world.RunFor(1.0f);
    EXPECT_NEAR(slow.Velocity().Magnitude(), 0.5f, 0.05f);
    EXPECT_NEAR(fast.Velocity().Magnitude(), 3.0f, 0.1f);
    // A disabled agent keeps its settings for when it is placed again.
    slow.SetEnabled(false);
    slow.SetEnabled(true);
    // Disabling dropped the path, so a new destination is needed. The slow agent is at most 1 unit
    // from its start and covers at most 0.5 in the next second, so it is still under way when its
    // speed is read.
    ASSERT_TRUE(slow.SetDestination({1.0f, 0.0f, 4.0f}));
    world.RunFor(1.0f);
    EXPECT_NEAR(slow.Velocity().Magnitude(), 0.5f, 0.05f);
}

TEST_F(NavMeshAgents, TheAgentTurnsToFaceWhereItWalks) {
    NavMeshAgent& agent = MakeWalker({1.0f, 0.0f, 4.0f});
    ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, 4.0f}));
    // In 1.5 seconds at 1.5 units a second it covers at most 2.25 of the 5 units, so it is still
    // walking along +x when its facing is read.
    world.RunFor(1.5f);
    const Vector3 forward = agent.GetTransform().Forward();
    // For a unit vector, an x above 0.95 means within about 18 degrees of the walking direction.
    EXPECT_GT(forward.x, 0.95f) << forward.x << ", " << forward.z;
}

TEST_F(NavMeshAgents, WarpOffTheMeshFailsAndLeavesTheAgentWhereItWas) {
    NavMeshAgent& agent = MakeWalker(TwoStoreyRoom::GroundFrontLeft);
    ASSERT_TRUE(agent.SetDestination(TwoStoreyRoom::GroundMiddle));
    world.RunFor(0.5f);
    const Vector3 before = agent.GetTransform().Position();
    const float remaining = agent.RemainingDistance();

    const Vector3 offMesh[] = {{40.0f, 0.0f, 40.0f}, {6.0f, 1.3f, 2.0f} /* mid-air */, {4.0f, 0.8f, 2.25f} /* on the table */};
    for (const Vector3& point : offMesh) EXPECT_FALSE(agent.Warp(point)) << point.x << ", " << point.y << ", " << point.z;

    // No step runs between the two readings, so the positions can be compared exactly: a failed
    // warp must not even nudge the object.
    EXPECT_EQ(agent.GetTransform().Position(), before);
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete) << "its path is kept";
    EXPECT_FLOAT_EQ(agent.RemainingDistance(), remaining);
    world.Step();
    EXPECT_LT(agent.RemainingDistance(), remaining) << "and it walks on";
}

TEST_F(NavMeshAgents, WarpOntoTheMeshMovesTheObjectAndDropsThePath) {
    NavMeshAgent& agent = MakeWalker(TwoStoreyRoom::GroundFrontLeft);
    ASSERT_TRUE(agent.SetDestination(TwoStoreyRoom::GroundMiddle));
    // The step turns the request into a planned path, so the warp has a real path to drop and not
    // just a pending one.
    world.Step();
    ASSERT_TRUE(agent.Warp(TwoStoreyRoom::UpperMiddle));
    const Vector3 at = agent.GetTransform().Position();
    EXPECT_LT(Vector3::Distance(at, TwoStoreyRoom::UpperMiddle), 0.05f);
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::None);
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    world.RunFor(1.0f);
    EXPECT_LT(Vector3::Distance(agent.GetTransform().Position(), at), 0.01f) << "no path, no walking";
}

TEST_F(NavMeshAgents, ADestinationOffTheMeshIsRefusedAndReported) {
    NavMeshAgent& agent = MakeWalker(TwoStoreyRoom::GroundMiddle);
    ASSERT_TRUE(agent.SetDestination(TwoStoreyRoom::GroundFrontLeft));
    world.Step();
    ASSERT_EQ(agent.PathStatus(), NavPathStatus::Complete);

    // A refused destination does not leave the agent on its earlier, valid path: it replaces that
    // path with the Invalid state, which then has to last through the frames below.
    EXPECT_FALSE(agent.SetDestination({40.0f, 0.0f, 40.0f}));
    const Vector3 stoppedAt = agent.GetTransform().Position();
    for (int frame = 0; frame < 120; ++frame) {
        world.Step();
        ASSERT_EQ(agent.PathStatus(), NavPathStatus::Invalid);
        ASSERT_FALSE(agent.PathPending());
        ASSERT_EQ(agent.RemainingDistance(), Infinity) << "never reads as arrived";
    }
    // The agent may still drift while it brakes, hence 0.3 and not zero.
    EXPECT_LT(Vector3::Distance(agent.GetTransform().Position(), stoppedAt), 0.3f) << "the old path is dropped";

    ASSERT_TRUE(agent.SetDestination(TwoStoreyRoom::GroundFrontLeft));
    world.Step();
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete) << "a good destination clears the report";
}

TEST_F(NavMeshAgents, AnUnreachableDestinationEndsAtTheNearestReachablePoint) {
    NavMeshAgent& agent = MakeWalker(TwoStoreyRoom::GroundMiddle);
    ASSERT_TRUE(agent.SetDestination(TwoStoreyRoom::StageMiddle));
    // The returned time is not needed. If the seconds run out, the distance check below fails. For
    // a partial path the distance runs to the path's own end, not to the stage, so it can fall to
    // nearly zero.
    WalkUntilWithin(agent, 0.05f, 20.0f);
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial);
    EXPECT_LE(agent.RemainingDistance(), 0.05f);
    const Vector3 at = agent.GetTransform().Position();
    EXPECT_NEAR(at.y, 0.0f, 0.1f);
    EXPECT_FALSE(TwoStoreyRoom::InsideObstacle(at));
    // Detour replans a partial path now and then; the status stays put meanwhile.
    for (int frame = 0; frame < 300; ++frame) {
        world.Step();
        ASSERT_EQ(agent.PathStatus(), NavPathStatus::Partial) << "frame " << frame;
    }
}

TEST_F(NavMeshAgents, AStoppedAgentKeepsItsPathAndWalksOnWhenReleased) {
    NavMeshAgent& agent = MakeWalker(TwoStoreyRoom::GroundFrontLeft);
    ASSERT_TRUE(agent.SetDestination({11.0f, 0.0f, 2.0f}));
    world.RunFor(1.0f);
    agent.SetIsStopped(true);
    world.RunFor(1.0f);  // time to brake
    // Read only after the second of braking, so that the next second can show a standstill.
    // Measured right after SetIsStopped, the braking distance would count as movement.
    const float remaining = agent.RemainingDistance();
    world.RunFor(1.0f);
    EXPECT_TRUE(agent.HasPath());
    EXPECT_NEAR(agent.RemainingDistance(), remaining, 0.01f);
    EXPECT_LT(agent.Velocity().Magnitude(), 0.01f);

    agent.SetIsStopped(false);
    world.RunFor(1.0f);
    // A full second at speed 1.5 leaves room for speeding up again and still covers more than 0.5.
    EXPECT_LT(agent.RemainingDistance(), remaining - 0.5f);
}

TEST_F(NavMeshAgents, ResetPathLeavesNoPathAndNothingRemaining) {
    NavMeshAgent& agent = MakeWalker(TwoStoreyRoom::GroundFrontLeft);
    ASSERT_TRUE(agent.SetDestination(TwoStoreyRoom::GroundMiddle));
    world.RunFor(0.5f);
    agent.ResetPath();
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::None);
    EXPECT_FALSE(agent.HasPath());
    // A path given up on purpose reads as 0, like an agent that never had one; only a pending or
    // refused one reads as infinity.
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    world.RunFor(2.0f);
    EXPECT_LT(agent.Velocity().Magnitude(), 0.01f);
}

TEST_F(NavMeshAgents, ADisabledAgentLetsGoOfItsObjectAndComesBackWhereTheObjectIs) {
    NavMeshAgent& agent = MakeWalker(TwoStoreyRoom::GroundFrontLeft);
    ASSERT_TRUE(agent.SetDestination(TwoStoreyRoom::GroundMiddle));
    world.RunFor(0.5f);
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::None);
    // Meanwhile something else moves the object, as a tween onto a seat would.
    const Vector3 seat{2.0f, 0.45f, 6.0f};
    agent.GetTransform().SetPosition(seat);
    world.RunFor(1.0f);
    // Exact equality: a disabled agent must not write to its object's transform at all, or it
    // would fight whatever is moving it.
    EXPECT_EQ(agent.GetTransform().Position(), seat);

    agent.SetEnabled(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
    const Vector3 back = agent.GetTransform().Position();
    EXPECT_TRUE(OnMesh(back));
    // Only x and z are compared, because enabling drops the object from the seat's 0.45 to the
    // floor. The agent comes back under the object's new place, not where it was disabled.
    EXPECT_LT(std::hypot(back.x - seat.x, back.z - seat.z), 0.05f);
    EXPECT_NEAR(back.y, 0.0f, 0.1f);
    EXPECT_FALSE(agent.HasPath());
}

TEST_F(NavMeshAgents, AnAgentEnabledAwayFromTheMeshIsOffItUntilWarpedOnto) {
    // The capture has to exist before the walker is made, since the warning is logged while the
    // component is being added.
    LogCapture log;
    NavMeshAgent& agent = MakeWalker({50.0f, 0.0f, 50.0f}, "Lost");
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_TRUE(log.Contains("'Lost' is not close enough to a navigation mesh", LogLevel::Warning));
    // The destination itself is on the mesh; it is refused because the agent is not.
    EXPECT_FALSE(agent.SetDestination(TwoStoreyRoom::GroundMiddle));
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Invalid);
    EXPECT_EQ(agent.RemainingDistance(), Infinity);

    // Warp needs an enabled agent but not one already on the mesh, so it is the way back for an
    // agent that could not be placed.
    ASSERT_TRUE(agent.Warp(TwoStoreyRoom::GroundMiddle));
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::None);
    EXPECT_TRUE(agent.SetDestination(TwoStoreyRoom::GroundFrontLeft));
}

TEST_F(NavMeshAgents, AWarpOfADisabledAgentFails) {
    NavMeshAgent& agent = MakeWalker(TwoStoreyRoom::GroundFrontLeft);
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.Warp(TwoStoreyRoom::GroundMiddle));
    EXPECT_LT(Vector3::Distance(agent.GetTransform().Position(), TwoStoreyRoom::GroundFrontLeft), 0.05f);
}

TEST_F(NavMeshAgents, AgentsOutliveTheirSurfaceSafely) {
    NavMeshAgent& agent = MakeWalker(TwoStoreyRoom::GroundFrontLeft);
    ASSERT_TRUE(agent.SetDestination(TwoStoreyRoom::GroundMiddle));
    // The fixture's surface is a plain pointer to the component destroyed here, so neither it nor
    // OnMesh may be used in the rest of this test.
    world.Destroy(surface->GetGameObject());
    world.Step();
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination(TwoStoreyRoom::GroundMiddle));
    EXPECT_FALSE(agent.Warp(TwoStoreyRoom::GroundMiddle));
    // These calls have no result to check. They pass by returning, with the agent's reference to
    // its surface no longer leading anywhere.
    agent.ResetPath();
    agent.SetEnabled(false);
    agent.SetEnabled(true);
    world.Step();
}

TEST_F(NavMeshAgents, PausedTimeHoldsAgentsStill) {
    NavMeshAgent& agent = MakeWalker(TwoStoreyRoom::GroundFrontLeft);
    ASSERT_TRUE(agent.SetDestination(TwoStoreyRoom::GroundMiddle));
    world.RunFor(0.5f);
    world.SetTimeScale(0.0f);
    const Vector3 at = agent.GetTransform().Position();
    world.RunFor(1.0f);
    EXPECT_EQ(agent.GetTransform().Position(), at);
}

TEST_F(NavMeshAgents, RebuildingTheSurfaceKeepsItsAgentsOnIt) {
    NavMeshAgent& agent = MakeWalker(TwoStoreyRoom::GroundMiddle);
    // The build replaces the mesh the agent was standing on. The agent must be back on the new one
    // when Build returns, before any step.
    ASSERT_TRUE(surface->Build(TwoStoreyRoom::Geometry()));
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_TRUE(agent.SetDestination(TwoStoreyRoom::GroundFrontLeft));

    NavMeshGeometry nothing;
    LogCapture log;
    // A failed rebuild does not fall back to the earlier mesh: the surface is left without one,
    // and its agents come off it.
    EXPECT_FALSE(surface->Build(nothing));
    EXPECT_FALSE(surface->BuildError().empty());
    EXPECT_TRUE(log.Contains("Navigation mesh of 'Room'", LogLevel::Error));
    EXPECT_FALSE(agent.IsOnNavMesh());
}

TEST_F(NavMeshAgents, TheCrowdHoldsAsManyAgentsAsTheSettingsAllow) {
    NavMeshBuildSettings settings;
    // The limit takes effect through Build, so the surface is rebuilt before any walker is made.
    settings.maxAgents = 2;
    ASSERT_TRUE(surface->Build(TwoStoreyRoom::Geometry(), settings));
    LogCapture log;
    NavMeshAgent& first = MakeWalker({1.0f, 0.0f, 1.0f});
    NavMeshAgent& second = MakeWalker({2.0f, 0.0f, 1.0f});
    NavMeshAgent& third = MakeWalker({1.0f, 0.0f, 4.0f});
    EXPECT_TRUE(first.IsOnNavMesh());
    EXPECT_TRUE(second.IsOnNavMesh());
    EXPECT_FALSE(third.IsOnNavMesh());
    // Disabling gives the place back at once. The third agent does not take it by itself; it has
    // to be warped on.
    first.SetEnabled(false);
    EXPECT_TRUE(third.Warp({1.0f, 0.0f, 4.0f})) << "a freed place is taken";
}

// A hall of pillars: enough polygons that searching all of them, as a
// search for an unreachable place must, takes Detour several frames.
NavMeshGeometry PillarHall() {
    NavMeshGeometry geometry;
    geometry.AddFloor(0.0f, 0.0f, 30.0f, 30.0f, 0.0f);
    for (int row = 0; row < 14; ++row) {
        for (int column = 0; column < 14; ++column) {
            // Corners run from 1.5 to 27.5 in steps of 2, so 196 pillars stand clear of the hall's
            // edges. Depth goes 0.6, 0.7, 0.8 by (row + column) % 3: row 1, column 1 gives 0.8.
            // Gaps stay between 1.2 and 1.4, and the far edges of neighbours do not line up.
            const Vector3 corner{1.5f + 2.0f * static_cast<float>(column), 0.0f, 1.5f + 2.0f * static_cast<float>(row)};
            geometry.AddBox(corner, corner + Vector3{0.6f, 2.0f, 0.6f + 0.1f * static_cast<float>((row + column) % 3)});
        }
    }
    geometry.AddFloor(40.0f, 0.0f, 42.0f, 2.0f, 0.0f);  // an island
    return geometry;
}

TEST_F(NavMeshAgents, DetoursOwnReplansOfAPartialPathDoNotReadAsPending) {
    ASSERT_TRUE(surface->Build(PillarHall()));
    // Guards the premise: on a mesh of few polygons the search would end within a frame, and the
    // test would pass without trying anything.
    ASSERT_GT(surface->Mesh()->PolygonCount(), 150);
    // The walker starts on the island's side of the hall, so its walk to the nearest reachable
    // point is short and the 5 seconds are mostly left for the search.
    NavMeshAgent& agent = MakeWalker({29.5f, 0.0f, 1.0f});
    // The island stands apart from the hall: the path can only be partial.
    ASSERT_TRUE(agent.SetDestination({41.0f, 0.0f, 1.0f}));
    world.RunFor(5.0f);
    ASSERT_EQ(agent.PathStatus(), NavPathStatus::Partial);
    // Each frame is checked, since a replan would show as a pending status for only a few frames
    // at a time.
    for (int frame = 0; frame < 600; ++frame) {
        world.Step();
        ASSERT_EQ(agent.PathStatus(), NavPathStatus::Partial) << "frame " << frame;
    }
}

} // namespace
} // namespace Engine

/*
 * Checks which places a built mesh counts as walkable and which inputs the build turns down. Most
 * checks sample a point with very small extents, so a hit means the mesh is at that spot and at
 * that height, not merely nearby. The room tests share one mesh, built once for the suite; the
 * others build small geometries of their own. A refused build shows as a null mesh, and for bad
 * geometry the error text must also name the reason.
 */
#include "engine/nav/NavMesh.h"
#include "tests/engine/nav/TwoStoreyRoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace Engine {
namespace {

using TestRooms::TwoStoreyRoom;

// Small enough to tell "on the mesh here" from "the mesh is somewhere near".
const Vector3 Tight{0.05f, 0.3f, 0.05f};

// The mesh is static because building it is the costly part and the tests only sample it. A test
// that changed it would affect the others.
class TwoStoreyMesh : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        NavMeshBuildResult built = NavMesh::Build(TwoStoreyRoom::Geometry());
        ASSERT_NE(built.mesh, nullptr) << built.error;
        mesh = std::move(built.mesh);
    }
    // Frees the mesh when the suite ends instead of leaving it to static destruction at program
    // exit.
    static void TearDownTestSuite() { mesh.reset(); }
    static std::unique_ptr<NavMesh> mesh;
};
std::unique_ptr<NavMesh> TwoStoreyMesh::mesh;

// The floors lie one above the other, so a point's x and z do not settle which one is meant. The
// 0.3 vertical extent in Tight keeps a probe to its own level, and the height check confirms it.
// The two ramp probes take their expected height from the ramp's own slope.
TEST_F(TwoStoreyMesh, BothFloorsAndTheRampAreWalkableAtTheirOwnHeights) {
    struct Probe {
        Vector3 point;
        float height;
    };
    const Probe probes[] = {
        {TwoStoreyRoom::GroundMiddle, 0.0f},
        {{2.0f, 0.0f, 6.5f}, 0.0f},  // under the upper floor: 2.4 m of head room
        {TwoStoreyRoom::UpperMiddle, TwoStoreyRoom::UpperHeight},
        {{8.25f, TwoStoreyRoom::RampHeight(8.25f), 7.25f}, TwoStoreyRoom::RampHeight(8.25f)},
        {{9.5f, TwoStoreyRoom::RampHeight(9.5f), 7.25f}, TwoStoreyRoom::RampHeight(9.5f)},
    };
    for (const Probe& probe : probes) {
        const std::optional<Vector3> found = mesh->SamplePosition(probe.point, Tight);
        ASSERT_TRUE(found.has_value()) << probe.point.x << ", " << probe.point.z;
        EXPECT_NEAR(found->y, probe.height, 0.1f) << probe.point.x << ", " << probe.point.z;
    }
}

// The points are blocked for different reasons: no head room, an obstacle's top or inside, or an
// edge nearer than the agent's radius. With extents of 0.05 sideways, free floor beside an
// obstacle cannot answer for the point itself.
TEST_F(TwoStoreyMesh, ObstaclesAndLowCeilingsAreNotWalkable) {
    const Vector3 blocked[] = {
        {4.0f, 0.0f, 2.25f},                         // under the table
        {4.0f, 0.8f, 2.25f},                         // on the table
        {8.5f, 0.9f, 1.0f},                          // on the sofa
        {6.75f, 0.0f, 3.25f},                        // inside the pillar
        {2.0f, 3.0f, 6.9f},                          // on the bed
        {9.0f, 0.0f, 7.25f},                         // under the ramp's low end
        {10.5f, 0.0f, 4.0f},                         // under the stage
        {3.0f, TwoStoreyRoom::UpperHeight, 5.02f},   // the upper floor's open edge, closer than a radius
    };
    for (const Vector3& point : blocked) {
        EXPECT_FALSE(mesh->SamplePosition(point, Tight).has_value()) << point.x << ", " << point.y << ", " << point.z;
    }
}

TEST_F(TwoStoreyMesh, SamplingFindsTheNearestPointOnlyWithinTheExtents) {
    // The default extents are wide enough to reach out from under the table. It spans x 3 to 5 and
    // z 1.5 to 3, so from z 2.0 the shortest way out is toward z 1.3, which is 0.7 away; the other
    // sides are 1.2 away.
    const std::optional<Vector3> nearTable = mesh->SamplePosition({4.0f, 0.0f, 2.0f});
    ASSERT_TRUE(nearTable.has_value());
    // The closest free floor is at least an agent radius off the table.
    const bool clear = nearTable->x <= 3.0f - 0.2f || nearTable->x >= 5.0f + 0.2f || nearTable->z <= 1.5f - 0.2f ||
                       nearTable->z >= 3.0f + 0.2f;
    EXPECT_TRUE(clear) << nearTable->x << ", " << nearTable->z;
    EXPECT_FALSE(mesh->SamplePosition({30.0f, 0.0f, 30.0f}).has_value());
    EXPECT_FALSE(mesh->SamplePosition({6.0f, 1.2f, 2.0f}, Tight).has_value()) << "mid-air over the ground floor";
}

// One row of the refusal table. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores. The last field is a piece of the expected error, not the
// whole text.
struct BadGeometry {
    const char* name;
    NavMeshGeometry geometry;
    const char* says;
};

// Has triangles, unlike the empty geometry, but none to walk on: a box counts as an obstacle, its
// top included.
NavMeshGeometry OnlyObstacles() {
    NavMeshGeometry geometry;
    geometry.AddBox({0, 0, 0}, {1, 1, 1});
    return geometry;
}
NavMeshGeometry CornerOutOfRange() {
    NavMeshGeometry geometry;
    geometry.AddFloor(0, 0, 4, 4, 0);
    geometry.AddTriangle(0, 1, 99, NavArea::Walkable);
    return geometry;
}
// Corners 1 and 2 are valid, so only a check of the lower bound catches this one.
NavMeshGeometry NegativeCorner() {
    NavMeshGeometry geometry;
    geometry.AddFloor(0, 0, 4, 4, 0);
    geometry.AddTriangle(-1, 1, 2, NavArea::Walkable);
    return geometry;
}
// NaN compares false with everything, so a plain range check can let it through; it has to be
// looked for by itself.
NavMeshGeometry NotANumber() {
    NavMeshGeometry geometry;
    geometry.AddFloor(0, 0, 4, std::numeric_limits<float>::quiet_NaN(), 0);
    return geometry;
}
NavMeshGeometry TooSmallForAnAgent() {
    NavMeshGeometry geometry;
    geometry.AddFloor(0, 0, 0.4f, 0.4f, 0);
    return geometry;
}
// A single far corner stretches the bounds from 4 x 4 to 5000 x 5000, and the build grid has to
// cover the bounds. The triangle is an obstacle, which shows that these count toward the area too.
NavMeshGeometry StrayFarVertex() {
    NavMeshGeometry geometry;
    geometry.AddFloor(0, 0, 4, 4, 0);
    geometry.AddTriangle({0, 0, 0}, {1, 0, 0}, {5000, 0, 5000}, NavArea::Obstacle);
    return geometry;
}

class BuildRefuses : public ::testing::TestWithParam<BadGeometry> {};

TEST_P(BuildRefuses, WithAReasonAndNoMesh) {
    const NavMeshBuildResult built = NavMesh::Build(GetParam().geometry);
    EXPECT_EQ(built.mesh, nullptr);
    EXPECT_NE(built.error.find(GetParam().says), std::string::npos) << built.error;
}

// The last argument names each case after its row, as in
// Table/BuildRefuses.WithAReasonAndNoMesh/Empty, instead of by a bare index.
INSTANTIATE_TEST_SUITE_P(Table, BuildRefuses,
                         ::testing::Values(BadGeometry{"Empty", NavMeshGeometry{}, "no walkable"},
                                           BadGeometry{"OnlyObstacles", OnlyObstacles(), "no walkable"},
                                           BadGeometry{"CornerOutOfRange", CornerOutOfRange(), "outside its vertex list"},
                                           BadGeometry{"NegativeCorner", NegativeCorner(), "outside its vertex list"},
                                           BadGeometry{"NotANumber", NotANumber(), "not a finite number"},
                                           BadGeometry{"TooSmallForAnAgent", TooSmallForAnAgent(), "no walkable area"},
                                           BadGeometry{"StrayFarVertex", StrayFarVertex(), "too large an area"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NavMeshSettings, OutOfRangeSettingsAreRefused) {
    NavMeshGeometry floor;
    floor.AddFloor(0, 0, 4, 4, 0);
    // Starts from default settings on each call, so just the one changed field can be the cause of
    // a refusal.
    const auto refused = [&floor](auto change) {
        NavMeshBuildSettings settings;
        change(settings);
        return NavMesh::Build(floor, settings).mesh == nullptr;
    };
    // The control case: untouched defaults build on this floor. Without it, a floor that never
    // builds would make the checks below pass.
    EXPECT_FALSE(refused([](NavMeshBuildSettings&) {}));
    EXPECT_TRUE(refused([](NavMeshBuildSettings& s) { s.cellSize = 0.0f; }));
    EXPECT_TRUE(refused([](NavMeshBuildSettings& s) { s.agentHeight = -1.0f; }));
    EXPECT_TRUE(refused([](NavMeshBuildSettings& s) { s.agentMaxSlope = 90.0f; }));
    // Detour keeps node indices in 16 bits, so 70000 is past what it can address.
    EXPECT_TRUE(refused([](NavMeshBuildSettings& s) { s.maxSearchNodes = 70000; }));
    EXPECT_TRUE(refused([](NavMeshBuildSettings& s) { s.maxAgents = 0; }));
}

TEST(NavMeshGeometry, FloorsWoundEitherWayAreWalkable) {
    for (const bool clockwise : {true, false}) {
        NavMeshGeometry floor;
        // Taken as a, b, c, d the corners give a normal pointing up; reversed, it points down. A
        // slope test on the raw normal would reject the second floor, so the build must not depend
        // on the winding.
        const Vector3 a{0, 0, 0}, b{0, 0, 4}, c{4, 0, 4}, d{4, 0, 0};
        if (clockwise) {
            floor.AddQuad(a, b, c, d, NavArea::Walkable);
        } else {
            floor.AddQuad(d, c, b, a, NavArea::Walkable);
        }
        const NavMeshBuildResult built = NavMesh::Build(floor);
        ASSERT_NE(built.mesh, nullptr) << built.error;
        EXPECT_TRUE(built.mesh->SamplePosition({2, 0, 2}, Tight).has_value());
    }
}

TEST(NavMeshGeometry, SlopesSteeperThanTheLimitAreNotWalkable) {
    NavMeshGeometry geometry;
    // The flat floor lets the build succeed, so that the missing ramp is judged on its own. It
    // lies 1.0 below the sampled point, out of reach of the 0.3 vertical extent.
    geometry.AddFloor(0, 0, 4, 4, 0);
    geometry.AddRamp({4, 0, 2}, {5, 2, 2}, 1.5f);  // about 63 degrees
    const NavMeshBuildResult built = NavMesh::Build(geometry);
    ASSERT_NE(built.mesh, nullptr) << built.error;
    EXPECT_FALSE(built.mesh->SamplePosition({4.5f, 1.0f, 2.0f}, Tight).has_value());
}

} // namespace
} // namespace Engine

/*
 * Asks the mesh directly for paths, with no agents or world, and checks the shape of the corner
 * list that comes back. A path is a status plus a count, with the corners written into a buffer
 * the caller supplies. The tests walk that list leg by leg to see that floors change only on the
 * ramp and that obstacles are avoided. They also cover the answers for places that cannot be
 * reached, ends off the mesh and a buffer too small for the path.
 */
#include "engine/nav/NavMesh.h"
#include "tests/engine/nav/NavTestPrinting.h"
#include "tests/engine/nav/TwoStoreyRoom.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace Engine {
namespace {

using TestRooms::TwoStoreyRoom;

class PathsInTheTwoStoreyRoom : public ::testing::Test {
protected:
    void SetUp() override {
        NavMeshBuildResult built = NavMesh::Build(TwoStoreyRoom::Geometry());
        ASSERT_NE(built.mesh, nullptr) << built.error;
        mesh = std::move(built.mesh);
    }
    // Each call writes over the shared corner buffer, so read the corners of one path before
    // asking for the next.
    NavPathResult Find(const Vector3& from, const Vector3& to) { return mesh->FindPath(from, to, corners); }
    // Valid for 0 up to the last result's cornerCount - 1. Entries past that are zero or left from
    // an earlier call, and the index is not checked.
    [[nodiscard]] Vector3 Corner(int i) const { return corners[static_cast<std::size_t>(i)]; }

    std::unique_ptr<NavMesh> mesh;
    std::array<Vector3, 32> corners{};
};

TEST_F(PathsInTheTwoStoreyRoom, AGroundFloorToUpperFloorPathClimbsTheRamp) {
    const NavPathResult path = Find(TwoStoreyRoom::GroundFrontLeft, TwoStoreyRoom::UpperFarLeft);
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    // A start and an end alone would be one straight leg through the upper floor; going by the
    // ramp takes at least one turn.
    ASSERT_GE(path.cornerCount, 3);
    EXPECT_NEAR(Corner(0).y, 0.0f, 0.1f);
    EXPECT_NEAR(Corner(path.cornerCount - 1).y, TwoStoreyRoom::UpperHeight, 0.1f);

    // Every leg that changes floors lies over the ramp and rises toward
    // the upper floor; legs elsewhere stay level.
    int climbingLegs = 0;
    for (int i = 1; i < path.cornerCount; ++i) {
        const Vector3 from = Corner(i - 1);
        const Vector3 to = Corner(i);
        EXPECT_GE(to.y, from.y - 0.1f) << "leg " << i << " goes down";
        // Height changes under 0.2 count as level, which absorbs the mesh's small errors in
        // height.
        if (std::fabs(to.y - from.y) < 0.2f) continue;
        ++climbingLegs;
        // Corners at the foot and top of the ramp may lie slightly beyond its outline, so the ends
        // get a margin of 0.3. The leg's midpoint gets none.
        EXPECT_TRUE(TwoStoreyRoom::OverRamp(from, 0.3f)) << "leg " << i << " starts off the ramp at " << from.x << ", " << from.z;
        EXPECT_TRUE(TwoStoreyRoom::OverRamp(to, 0.3f)) << "leg " << i << " ends off the ramp at " << to.x << ", " << to.z;
        EXPECT_TRUE(TwoStoreyRoom::OverRamp((from + to) * 0.5f)) << "leg " << i;
    }
    // Without this, a path whose legs were all skipped as level would pass the loop unchecked.
    EXPECT_GE(climbingLegs, 1);
}

TEST_F(PathsInTheTwoStoreyRoom, AnUpperToGroundFloorPathComesDownTheSameWay) {
    const NavPathResult path = Find(TwoStoreyRoom::UpperMiddle, TwoStoreyRoom::GroundMiddle);
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    for (int i = 1; i < path.cornerCount; ++i) {
        if (std::fabs(Corner(i).y - Corner(i - 1).y) < 0.2f) continue;
        EXPECT_TRUE(TwoStoreyRoom::OverRamp((Corner(i) + Corner(i - 1)) * 0.5f)) << "leg " << i;
    }
    EXPECT_NEAR(Corner(path.cornerCount - 1).y, 0.0f, 0.1f);
}

TEST_F(PathsInTheTwoStoreyRoom, ThePathAroundTheTableKeepsOffIt) {
    // Straight across the table's middle would be 4 m; the path bends round it.
    const Vector3 from{2.0f, 0.0f, 2.25f};
    const Vector3 to{6.0f, 0.0f, 2.25f};
    const NavPathResult path = Find(from, to);
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_GE(path.cornerCount, 3);
    // Skips the first and last corner, which are the given ends. With three corners only the one
    // at index 1 is checked.
    for (int i = 1; i + 1 < path.cornerCount; ++i) {
        const Vector3 corner = Corner(i);
        // Being outside the table's range on one axis is enough to be off it.
        const bool clear = corner.x <= TwoStoreyRoom::TableMin.x || corner.x >= TwoStoreyRoom::TableMax.x ||
                           corner.z <= TwoStoreyRoom::TableMin.z || corner.z >= TwoStoreyRoom::TableMax.z;
        EXPECT_TRUE(clear) << corner.x << ", " << corner.z;
    }
}

TEST_F(PathsInTheTwoStoreyRoom, AnUnreachablePlaceGivesAPartialPathToTheNearestReachablePoint) {
    const NavPathResult path = Find(TwoStoreyRoom::GroundMiddle, TwoStoreyRoom::StageMiddle);
    ASSERT_EQ(path.status, NavPathStatus::Partial);
    ASSERT_GE(path.cornerCount, 2);
    const Vector3 end = Corner(path.cornerCount - 1);
    EXPECT_NEAR(end.y, 0.0f, 0.1f) << "it stays on the ground floor";
    // The stage's edge, give or take the agent's radius and a cell.
    const float toStage = std::max({TwoStoreyRoom::StageMin.x - end.x, end.x - TwoStoreyRoom::StageMax.x,
                                    TwoStoreyRoom::StageMin.z - end.z, end.z - TwoStoreyRoom::StageMax.z});
    // toStage is the largest of the four signed distances to the stage's sides, negative when
    // inside. An end 0.3 off in x and 0.4 off in z gives 0.4.
    EXPECT_LT(toStage, 0.5f) << end.x << ", " << end.z;
}

TEST_F(PathsInTheTwoStoreyRoom, AnEndOffTheMeshGivesNoPath) {
    const Vector3 offMesh[] = {{30.0f, 0.0f, 30.0f}, {6.0f, 1.2f, 2.0f} /* mid-air */, {-3.0f, 0.0f, 4.0f}};
    for (const Vector3& point : offMesh) {
        const NavPathResult to = Find(TwoStoreyRoom::GroundMiddle, point);
        EXPECT_EQ(to.status, NavPathStatus::Invalid);
        EXPECT_EQ(to.cornerCount, 0);
        // The search must fail in both directions, since start and end are each looked up on the
        // mesh. The earlier result is a copy, so this second call does not disturb it.
        EXPECT_EQ(Find(point, TwoStoreyRoom::GroundMiddle).status, NavPathStatus::Invalid);
    }
}

TEST_F(PathsInTheTwoStoreyRoom, ASmallCornerBufferTakesTheFirstCorners) {
    // Room for two corners, while the first test shows that this same path has at least three.
    std::array<Vector3, 2> few{};
    const NavPathResult path = mesh->FindPath(TwoStoreyRoom::GroundFrontLeft, TwoStoreyRoom::UpperFarLeft, few);
    // The status describes the route, not whether it fitted: it stays Complete although corners
    // were left out. A caller that needs the whole path cannot rely on the status alone when the
    // count equals the buffer's size.
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_EQ(path.cornerCount, 2);
    EXPECT_NEAR(few[0].x, TwoStoreyRoom::GroundFrontLeft.x, 0.05f);
}

} // namespace
} // namespace Engine

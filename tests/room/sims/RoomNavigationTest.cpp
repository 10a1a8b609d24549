// The room's navigation mesh, built from the shipped walkable areas and
// furniture: every place reachable from its floor, and a resident walking
// from the ground floor up the stairs to a place upstairs.
#include "tests/room/sims/ResidentsWorld.h"

#include "room/SimsManager.h"
#include "room/sims/RoomNavigation.h"
#include "room/sims/Sim.h"
#include "room/sims/SimNavMeshHandler.h"
#include "room/sims/SimStateManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>

namespace {

using Main::Scripts::Sims::PlaceContent;
using ResidentsTest::ResidentsWorld;

float Across(const Engine::Vector3& a, const Engine::Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The first place to stand on a floor.
const PlaceContent& StandingPlace(const ResidentsWorld& residents, int floor) {
    for (const PlaceContent& place : residents.residents.places) {
        if (place.floor == floor && !place.rest) return place;
    }
    throw std::logic_error("no place to stand");
}

// Over the stairs' footprint, between the floors.
bool OnTheStairs(const Engine::Vector3& p) { return p.x > -0.6f && p.x < 1.35f && p.z > 0.8f && p.z < 1.3f && p.y > 0.2f && p.y < 1.5f; }

// No place may sit on an island of the mesh: from every place to stand on
// its floor, a full path leads to the mesh point nearest to it (a seat's or
// the bed's lies beside the furniture, where the resident settles from).
TEST(RoomNavigation, EveryPlaceIsReachedFromEveryPlaceToStandOnItsFloor) {
    ResidentsWorld residents;
    Engine::NavMeshBuildResult built =
        Engine::NavMesh::Build(Main::Scripts::Sims::RoomNavigationGeometry(residents.room, residents.residents), residents.residents.navigation);
    ASSERT_TRUE(built.mesh) << built.error;
    const float threshold = Main::Scripts::RoomNavMeshSystem::Sims::SimNavMeshHandler::TargetReachingThreshold;
    std::array<Engine::Vector3, 64> corners{};
    std::vector<PlaceContent> places = residents.residents.places;
    places.push_back(residents.residents.upgradePlace);
    for (std::size_t i = 0; i < places.size(); ++i) {
        const PlaceContent& place = places[i];
        const std::optional<Engine::Vector3> near = built.mesh->SamplePosition(place.position);
        ASSERT_TRUE(near.has_value()) << "place " << i << " is out of the mesh's reach";
        EXPECT_NEAR(near->y, Main::Scripts::Sims::FloorHeight(place.floor), 0.05f) << "place " << i;
        EXPECT_LE(Across(*near, place.position), place.seat ? residents.residents.navigation.placementExtents.x : threshold) << "place " << i;
        for (const PlaceContent& from : residents.residents.places) {
            if (from.floor != place.floor || from.rest) continue;
            const Engine::NavPathResult path = built.mesh->FindPath(from.position, *near, corners);
            ASSERT_EQ(path.status, Engine::NavPathStatus::Complete) << "place " << i << " from " << from.position.x << ", " << from.position.z;
            EXPECT_LE(Across(corners[static_cast<std::size_t>(path.cornerCount - 1)], *near), 0.02f);
        }
    }
}

TEST(RoomNavigation, AWalkFromTheGroundFloorToAPlaceUpstairsClimbsTheStairs) {
    ResidentsWorld residents;
    residents.Build();
    ASSERT_TRUE(residents.view.navigationBuilt);
    Main::Scripts::RoomNavMeshSystem::Sims::Sim* woman = residents.view.Named("woman");
    ASSERT_NE(woman, nullptr);
    residents.view.manager->UnlockSimWoman();
    residents.Step();
    // Her own legs, without her state machine choosing where to go.
    woman->simStateManager->SetEnabled(false);
    auto& walking = *woman->simNavMeshHandler;
    const Engine::Vector3 downstairs = StandingPlace(residents, 0).position;
    const Engine::Vector3 upstairs = StandingPlace(residents, 1).position;
    ASSERT_TRUE(walking.WarpToPos(downstairs));
    walking.WalkToPos(upstairs);

    bool climbed = false;
    double walked = 0.0;
    residents.Step();
    while (!walking.IsReachedToTarget() && walked < 40.0) {
        residents.Step();
        walked += Engine::FixedStep;
        const Engine::Vector3 at = woman->GetTransform().Position();
        climbed = climbed || OnTheStairs(at);
        ASSERT_TRUE(walking.agent->IsOnNavMesh());
    }
    EXPECT_FALSE(walking.GaveUp()) << "the walk took " << walked << " s";
    EXPECT_TRUE(climbed) << "she went up another way than the stairs";
    const Engine::Vector3 arrived = woman->GetTransform().Position();
    EXPECT_LE(Across(arrived, upstairs), Main::Scripts::RoomNavMeshSystem::Sims::SimNavMeshHandler::TargetReachingThreshold);
    EXPECT_NEAR(arrived.y, 1.7f, 0.05f);
}

} // namespace

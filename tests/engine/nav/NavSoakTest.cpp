#include "engine/core/Random.h"
#include "tests/engine/nav/NavAgentFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace Engine {
namespace {

using TestRooms::TwoStoreyRoom;

// Three walkers crossing the room between random places, both floors, for
// twenty simulated minutes: each is on the mesh and out of the furniture
// in every frame, and each reaches its places in a bounded time. Each seed
// is another twenty minutes of different meetings on the ramp and between
// the furniture.
class NavSoak : public NavAgentFixture, public ::testing::WithParamInterface<std::uint64_t> {
protected:
    // A random place on the mesh, on either floor.
    Vector3 RandomPlace() {
        while (true) {
            const float height = random.Range(0, 2) == 0 ? 0.0f : TwoStoreyRoom::UpperHeight;
            const Vector3 wanted{random.Range(0.0f, 12.0f), height, random.Range(0.0f, 8.0f)};
            if (const std::optional<Vector3> place = surface->Mesh()->SamplePosition(wanted, {0.05f, 0.3f, 0.05f})) return *place;
        }
    }

    Random random{GetParam()};
};

TEST_P(NavSoak, WalkersStayOnTheMeshAndKeepArriving) {
    constexpr float Minutes = 20.0f;
    constexpr float MostSecondsPerWalk = 40.0f;  // the longest walk is about 24 m at 1.5 m/s
    struct Walker {
        NavMeshAgent* agent;
        float walking = 0.0f;
        int arrivals = 0;
        int overdue = 0;
    };
    std::array<Walker, 3> walkers{Walker{&MakeWalker(RandomPlace(), "A")}, Walker{&MakeWalker(RandomPlace(), "B")},
                                  Walker{&MakeWalker(RandomPlace(), "C")}};
    for (Walker& walker : walkers) ASSERT_TRUE(walker.agent->SetDestination(RandomPlace()));

    const int frames = static_cast<int>(Minutes * 60.0f / FixedStep);
    for (int frame = 0; frame < frames; ++frame) {
        world.Step();
        for (Walker& walker : walkers) {
            const Vector3 at = walker.agent->GetTransform().Position();
            ASSERT_TRUE(OnMesh(at)) << walker.agent->GetGameObject().Name() << " left the mesh at " << at.x << ", " << at.y
                                    << ", " << at.z << " in frame " << frame;
            ASSERT_FALSE(TwoStoreyRoom::InsideObstacle(at)) << at.x << ", " << at.y << ", " << at.z;
            walker.walking += FixedStep;
            const bool arrived = !walker.agent->PathPending() && walker.agent->RemainingDistance() <= 0.5f;
            const bool late = walker.walking > MostSecondsPerWalk;
            if (!arrived && !late) continue;
            walker.arrivals += arrived ? 1 : 0;
            walker.overdue += arrived ? 0 : 1;
            walker.walking = 0.0f;
            ASSERT_TRUE(walker.agent->SetDestination(RandomPlace()));
        }
    }
    for (const Walker& walker : walkers) {
        EXPECT_EQ(walker.overdue, 0) << walker.agent->GetGameObject().Name();
        EXPECT_GT(walker.arrivals, 50) << walker.agent->GetGameObject().Name();
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, NavSoak, ::testing::Values(1u, 2u, 3u));

} // namespace
} // namespace Engine

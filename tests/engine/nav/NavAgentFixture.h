#pragma once

#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "tests/engine/nav/NavTestPrinting.h"
#include "tests/engine/nav/TwoStoreyRoom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {

// A world with the two-storey room's surface, and walkers made on it.
class NavAgentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        surface = &world.CreateObject("Room").AddComponent<NavMeshSurface>();
        ASSERT_TRUE(surface->Build(TestRooms::TwoStoreyRoom::Geometry())) << surface->BuildError();
    }

    NavMeshAgent& MakeWalker(const Vector3& at, const char* name = "Walker") {
        GameObject& walker = world.CreateObject(name);
        walker.GetTransform().SetPosition(at);
        return walker.AddComponent<NavMeshAgent>(Ref<NavMeshSurface>(surface));
    }

    // Steps frames until the agent's path is settled and it is within
    // `distance` of its end, or the seconds run out; the seconds it took.
    float WalkUntilWithin(NavMeshAgent& agent, float distance, float seconds) {
        float walked = 0.0f;
        while (walked < seconds) {
            world.Step();
            walked += FixedStep;
            if (!agent.PathPending() && agent.RemainingDistance() <= distance) return walked;
        }
        return walked;
    }

    // On the mesh where it stands: the mesh point right below or above it is itself.
    [[nodiscard]] bool OnMesh(const Vector3& p) const {
        const std::optional<Vector3> found = surface->Mesh()->SamplePosition(p, {0.05f, 0.25f, 0.05f});
        return found && std::fabs(found->x - p.x) < 0.01f && std::fabs(found->z - p.z) < 0.01f && std::fabs(found->y - p.y) < 0.02f;
    }

    World world;
    NavMeshSurface* surface = nullptr;
};

} // namespace Engine

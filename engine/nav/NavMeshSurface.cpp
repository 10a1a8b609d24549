/*
 * Owns a navigation mesh with its crowd, and keeps a list of agents in which the index is the
 * crowd slot. Build replaces mesh, crowd and list together, and Step advances the crowd before
 * each agent follows it. Attach and Detach change the crowd and the list as a pair, so a slot
 * means the same in both.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"

namespace Engine {

bool NavMeshSurface::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    std::vector<Ref<NavMeshAgent>> standing;
    for (const Ref<NavMeshAgent>& agent : agents) {
        if (!agent) continue;
        // Kept in the separate list first, because Detach(slot) clears entries of agents and the
        // list itself is emptied below.
        standing.push_back(agent);
        agent->Detach();
    }
    agents.clear();
    // The crowd refers to the mesh, so it has to go first.
    crowd.reset();
    mesh.reset();
    buildError.clear();

    NavMeshBuildResult built = NavMesh::Build(geometry, settings);
    if (!built.mesh) {
        buildError = std::move(built.error);
        Log::Error("Navigation mesh of '" + GetGameObject().Name() + "': " + buildError);
        return false;
    }
    auto made = std::make_unique<NavCrowd>(*built.mesh, settings.maxAgents);
    if (!made->Valid()) {
        buildError = "out of memory for the navigation crowd";
        Log::Error("Navigation mesh of '" + GetGameObject().Name() + "': " + buildError);
        return false;
    }
    // Nothing is stored until both parts exist, so a failed build leaves the surface empty. Moving
    // the pointer does not move the mesh, so the crowd's reference to it stays good.
    mesh = std::move(built.mesh);
    crowd = std::move(made);
    // One entry for each slot, sized before the agents return because Attach writes by slot
    // without growing the list.
    agents.resize(static_cast<std::size_t>(crowd->MaxAgents()));
    for (const Ref<NavMeshAgent>& agent : standing) {
        if (agent && agent->IsActiveAndEnabled()) agent->Attach(agent->GetTransform().Position());
    }
    return true;
}

void NavMeshSurface::Step(float deltaTime) {
    if (!crowd) return;
    crowd->Update(deltaTime);
    for (int slot = 0; slot < crowd->MaxAgents(); ++slot) {
        if (NavMeshAgent* agent = agents[static_cast<std::size_t>(slot)].Get()) agent->Follow(*crowd, deltaTime);
    }
}

void NavMeshSurface::OnEnable() { GetWorld().System<NavigationSystem>().Add(*this); }

void NavMeshSurface::OnDisable() { GetWorld().System<NavigationSystem>().Remove(*this); }

int NavMeshSurface::Attach(NavMeshAgent& agent, const Vector3& position, const NavAgentParams& params) {
    if (!crowd) return NavCrowd::NoSlot;
    const int slot = crowd->Add(position, params);
    if (slot != NavCrowd::NoSlot) agents[static_cast<std::size_t>(slot)] = &agent;
    return slot;
}

void NavMeshSurface::Detach(int slot) {
    if (!crowd || slot < 0 || slot >= crowd->MaxAgents()) return;
    crowd->Remove(slot);
    agents[static_cast<std::size_t>(slot)].Reset();
}

} // namespace Engine

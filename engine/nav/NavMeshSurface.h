#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshGeometry.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class NavMeshAgent;

// A scene's navigation mesh and the crowd of agents walking on it. The
// scene builder builds it from the walkable geometry at load; while it is
// shown, the navigation step of every frame (after routines, before late
// update) moves its agents and their objects.
class NavMeshSurface final : public Component {
public:
    // Builds the mesh and allocates its crowd. Agents already on the
    // surface are placed again where they stand, without their paths.
    // False, with the reason in BuildError and the engine log, when the
    // geometry gives no mesh; the surface then has none.
    bool Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings = {});
    [[nodiscard]] bool IsBuilt() const noexcept { return crowd != nullptr; }
    [[nodiscard]] const std::string& BuildError() const noexcept { return buildError; }
    // For path and position queries; nullptr until built.
    [[nodiscard]] NavMesh* Mesh() const noexcept { return mesh.get(); }
    // Moves the agents by the given seconds (the navigation step calls it).
    void Step(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshAgent;

    [[nodiscard]] NavCrowd* Crowd() const noexcept { return crowd.get(); }
    // A crowd slot for the agent at the position, or NavCrowd::NoSlot.
    [[nodiscard]] int Attach(NavMeshAgent& agent, const Vector3& position, const NavAgentParams& params);
    void Detach(int slot);

    std::unique_ptr<NavMesh> mesh;
    std::unique_ptr<NavCrowd> crowd;  // walks on mesh, so declared after it and destroyed before
    std::vector<Ref<NavMeshAgent>> agents;  // by crowd slot
    std::string buildError;
};

} // namespace Engine

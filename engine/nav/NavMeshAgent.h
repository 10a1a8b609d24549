#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"

namespace Engine {

class NavMeshSurface;

// Walks its object along paths on a navigation surface. While enabled it
// owns the object's position, which follows the agent on the mesh every
// frame, and turns the object to face where it goes; move the object with
// Warp, or disable the agent first. Enabling places it at the mesh point
// nearest to the object; disabling takes it off the mesh and drops its path.
class NavMeshAgent final : public Component {
public:
    NavMeshAgent() = default;
    explicit NavMeshAgent(Ref<NavMeshSurface> walkOn) : surface(walkOn) {}

    [[nodiscard]] Ref<NavMeshSurface> Surface() const noexcept { return surface; }
    void SetSurface(Ref<NavMeshSurface> value);

    // Asks for a path to the mesh point nearest to `target`; it is planned
    // in this frame's navigation step, PathPending until then. False, with
    // PathStatus Invalid and the old path dropped, when the target is not
    // on the mesh or the agent is not on one.
    bool SetDestination(const Vector3& target);
    // The target last asked for.
    [[nodiscard]] Vector3 Destination() const noexcept { return destination; }
    // Drops the path; the agent slows to a halt.
    void ResetPath();
    // A stopped agent keeps its path but does not move along it.
    [[nodiscard]] bool IsStopped() const noexcept { return stopped; }
    void SetIsStopped(bool value);
    // Moves the agent, without walking, to the mesh point nearest to
    // `position` and drops its path. False, and nothing changes, when no
    // mesh is near enough or the agent is disabled.
    bool Warp(const Vector3& position);

    // Along the path to its end: 0 without a path, infinity while it is
    // pending or when the destination was rejected. A partial path ends
    // at the reachable point nearest to the destination.
    [[nodiscard]] float RemainingDistance() const;
    [[nodiscard]] bool PathPending() const { return PathStatus() == NavPathStatus::Pending; }
    [[nodiscard]] NavPathStatus PathStatus() const;
    [[nodiscard]] bool HasPath() const;
    [[nodiscard]] bool IsOnNavMesh() const;
    [[nodiscard]] Vector3 Velocity() const;

    [[nodiscard]] float Speed() const noexcept { return params.speed; }
    void SetSpeed(float value);
    [[nodiscard]] float Acceleration() const noexcept { return params.acceleration; }
    void SetAcceleration(float value);
    // Degrees per second the object turns toward where it walks.
    [[nodiscard]] float AngularSpeed() const noexcept { return angularSpeed; }
    void SetAngularSpeed(float value) { angularSpeed = value; }
    // Size for keeping clear of other agents; at most the surface's agent radius.
    [[nodiscard]] float Radius() const noexcept { return params.radius; }
    void SetRadius(float value);
    [[nodiscard]] float Height() const noexcept { return params.height; }
    void SetHeight(float value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshSurface;

    [[nodiscard]] NavCrowd* Crowd() const;
    [[nodiscard]] bool Attached() const { return Crowd() != nullptr; }
    void Attach(const Vector3& position);
    void Detach();
    void PushParams();
    void Change(float NavAgentParams::*param, float value);
    // After the crowd moved: put the object where the agent now is.
    void Follow(const NavCrowd& crowd, float deltaTime);
    void FaceVelocity(const Vector3& velocity, float deltaTime);

    Ref<NavMeshSurface> surface;
    int slot = NavCrowd::NoSlot;
    NavAgentParams params;
    float angularSpeed = 360.0f;
    bool stopped = false;
    // A destination was refused while the agent was off every mesh.
    bool rejected = false;
    Vector3 destination;
};

} // namespace Engine

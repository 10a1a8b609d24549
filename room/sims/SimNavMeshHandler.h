#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {
class NavMeshAgent;
}

namespace Main::Scripts::RoomNavMeshSystem::Sims {

// A resident's walking, over its path-following agent on the room's
// navigation mesh.
//
// A walk ends when the agent has its path and is within
// TargetReachingThreshold of its end. A destination the agent can never
// reach would keep it walking for ever, so a walk also counts as ended
// when its destination was refused (off the mesh: there is nothing to
// walk) and when it has lasted GiveUpSeconds, longer than any walk across
// the room takes, which also frees a resident wedged in a crowd.
class SimNavMeshHandler final : public Engine::Component {
public:
    static constexpr float TargetReachingThreshold = 0.5f;
    static constexpr float GiveUpSeconds = 15.0f;

    Engine::Ref<Engine::NavMeshAgent> agent;

    // Lets the agent move and sets its destination to `position`.
    void WalkToPos(const Engine::Vector3& position);
    // Enables the agent and teleports it to `position`; whether that succeeded.
    bool WarpToPos(const Engine::Vector3& position);
    // Enables the agent, clears its path and stops it.
    void StopNavMesh();
    // Switches the agent on (it stands on the mesh nearest to the resident)
    // or off (the resident may be moved freely).
    void SetAgentEnabled(bool enabled);
    [[nodiscard]] bool IsReachedToTarget() const;
    // While standing still, turns the resident to face `direction` (on the
    // ground) at the agent's turning speed; the next walk, warp or stop
    // forgets it. The agent itself only turns a walker.
    void TurnToFace(const Engine::Vector3& direction);
    [[nodiscard]] bool IsTurning() const noexcept { return turning; }
    // The walk under way has lasted GiveUpSeconds without arriving.
    [[nodiscard]] bool GaveUp() const;
    // How many walks were ended after GiveUpSeconds since the resident was made.
    [[nodiscard]] int GiveUpCount() const noexcept { return giveUps; }

protected:
    void Update() override;

private:
    [[nodiscard]] double Now() const;
    [[nodiscard]] bool Arrived() const;
    // Whatever comes next ends the walk under way.
    void EndWalk();

    double walkStarted = 0.0;
    bool walking = false;
    bool turning = false;
    Engine::Quaternion facing;
    int giveUps = 0;
};

} // namespace Main::Scripts::RoomNavMeshSystem::Sims

/*
 * Drives a resident's navigation agent and judges when a walk is over. Walking, warping, stopping
 * and switching the agent all go through EndWalk first, which closes the previous walk and any
 * turn. IsReachedToTarget changes nothing, so a timed-out walk stays under way until the next such
 * call.
 */
#include "room/sims/SimNavMeshHandler.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"

namespace Main::Scripts::RoomNavMeshSystem::Sims {

double SimNavMeshHandler::Now() const { return GetWorld().Time().time; }

void SimNavMeshHandler::EndWalk() {
    // Tested before walking is cleared, since GaveUp is true only during a walk; a timed-out walk
    // is thus counted once.
    if (GaveUp()) ++giveUps;
    walking = false;
    turning = false;
}

void SimNavMeshHandler::TurnToFace(const Engine::Vector3& direction) {
    const Engine::Vector3 ground{direction.x, 0.0f, direction.z};
    // A direction with almost no ground part, such as straight up, gives no heading; the request
    // is ignored and an earlier turn goes on.
    if (ground.SqrMagnitude() < 1e-6f) return;
    facing = Engine::Quaternion::LookRotation(ground);
    turning = true;
}

void SimNavMeshHandler::Update() {
    if (!turning) return;
    const Engine::NavMeshAgent* walker = agent.Get();
    const float degreesPerSecond = walker != nullptr ? walker->AngularSpeed() : 360.0f;
    Engine::Transform& transform = GetTransform();
    const Engine::Quaternion current = transform.Rotation();
    const float angle = Engine::Quaternion::Angle(current, facing);
    const float step = degreesPerSecond * GetWorld().Time().deltaTime;
    if (angle <= step) {
        transform.SetRotation(facing);
        turning = false;
        return;
    }
    // The share of the remaining turn due this frame: at 360 degrees per second and a 0.02 s frame
    // the step is 7.2, so with 90 degrees left it is 0.08.
    transform.SetRotation(Engine::Quaternion::Slerp(current, facing, step / angle));
}

void SimNavMeshHandler::WalkToPos(const Engine::Vector3& position) {
    EndWalk();
    Engine::NavMeshAgent* walker = agent.Get();
    if (walker == nullptr) return;
    walker->SetIsStopped(false);
    (void)walker->SetDestination(position);
    walkStarted = Now();
    walking = true;
}

bool SimNavMeshHandler::WarpToPos(const Engine::Vector3& position) {
    EndWalk();
    Engine::NavMeshAgent* walker = agent.Get();
    if (walker == nullptr) return false;
    walker->SetEnabled(true);
    return walker->Warp(position);
}

void SimNavMeshHandler::StopNavMesh() {
    EndWalk();
    Engine::NavMeshAgent* walker = agent.Get();
    if (walker == nullptr) return;
    walker->SetEnabled(true);
    walker->ResetPath();
    walker->SetIsStopped(true);
}

void SimNavMeshHandler::SetAgentEnabled(bool enabled) {
    EndWalk();
    if (Engine::NavMeshAgent* walker = agent.Get()) walker->SetEnabled(enabled);
}

bool SimNavMeshHandler::Arrived() const {
    const Engine::NavMeshAgent* walker = agent.Get();
    if (walker == nullptr) return true;
    if (walker->PathStatus() == Engine::NavPathStatus::Invalid) return true;
    // While the path is pending, the remaining distance does not yet describe the new destination,
    // so it cannot end the walk.
    return !walker->PathPending() && walker->RemainingDistance() <= TargetReachingThreshold;
}

bool SimNavMeshHandler::GaveUp() const { return walking && !Arrived() && Now() - walkStarted >= GiveUpSeconds; }

bool SimNavMeshHandler::IsReachedToTarget() const { return Arrived() || GaveUp(); }

} // namespace Main::Scripts::RoomNavMeshSystem::Sims

/*
 * Ties an object to one slot in its surface's crowd. Attach takes the slot and Detach gives it
 * back; enabling, disabling, warping and changing surface all go through these two. The agent
 * keeps its own settings and pushes them to the crowd, so changes made while off the mesh apply at
 * the next Attach. Follow brings the crowd's result back into the object's transform.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSurface.h"

#include <limits>

namespace Engine {

namespace {
// Slower than this (units per second) an agent keeps its facing: the
// last steps of an arrival wobble in direction.
constexpr float MinTurningSpeed = 0.1f;
} // namespace

void NavMeshAgent::SetSurface(Ref<NavMeshSurface> value) {
    if (value == surface) return;
    // Must come before the new surface is stored, because the slot number belongs to the old
    // surface's crowd.
    Detach();
    surface = value;
    if (IsActiveAndEnabled()) Attach(GetTransform().Position());
}

NavCrowd* NavMeshAgent::Crowd() const {
    if (slot == NavCrowd::NoSlot) return nullptr;
    const NavMeshSurface* walkingOn = surface.Get();
    return walkingOn != nullptr ? walkingOn->Crowd() : nullptr;
}

void NavMeshAgent::OnEnable() { Attach(GetTransform().Position()); }

void NavMeshAgent::OnDisable() { Detach(); }

// Call only while detached: the new slot number overwrites the old one without giving it back.
void NavMeshAgent::Attach(const Vector3& position) {
    NavMeshSurface* walkingOn = surface.Get();
    if (walkingOn == nullptr || !walkingOn->IsBuilt()) return;
    slot = walkingOn->Attach(*this, position, params);
    if (slot == NavCrowd::NoSlot) {
        Log::Warning("NavMeshAgent of '" + GetGameObject().Name() + "' is not close enough to a navigation mesh");
        return;
    }
    rejected = false;
    // The slot was taken with the full speed, so an agent that is stopped needs its zero speed
    // pushed again.
    PushParams();
    GetTransform().SetPosition(walkingOn->Crowd()->Position(slot));
}

void NavMeshAgent::Detach() {
    if (slot == NavCrowd::NoSlot) return;
    if (NavMeshSurface* walkingOn = surface.Get()) walkingOn->Detach(slot);
    slot = NavCrowd::NoSlot;
}

void NavMeshAgent::PushParams() {
    NavCrowd* crowd = Crowd();
    if (crowd == nullptr) return;
    // Only a copy gets the zero speed; `params` keeps the real one for Speed() and for when the
    // agent moves again.
    NavAgentParams moving = params;
    if (stopped) moving.speed = 0.0f;
    crowd->SetParams(slot, moving);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    destination = target;
    NavCrowd* crowd = Crowd();
    if (crowd == nullptr) {
        // No crowd can remember this refusal, so the agent does: PathStatus gives Invalid and
        // RemainingDistance infinity until ResetPath or a successful Attach clears it.
        rejected = true;
        return false;
    }
    return crowd->RequestMove(slot, target);
}

void NavMeshAgent::ResetPath() {
    rejected = false;
    if (NavCrowd* crowd = Crowd()) crowd->ResetMove(slot);
}

void NavMeshAgent::SetIsStopped(bool value) {
    stopped = value;
    PushParams();
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!IsActiveAndEnabled()) return false;
    const NavMeshSurface* walkingOn = surface.Get();
    // The target is tested before Detach, so a refused warp leaves the agent's slot and path as
    // they were.
    if (walkingOn == nullptr || walkingOn->Mesh() == nullptr || !walkingOn->Mesh()->SamplePosition(position)) return false;
    Detach();
    Attach(position);
    return Attached();
}

float NavMeshAgent::RemainingDistance() const {
    if (const NavCrowd* crowd = Crowd()) return crowd->RemainingDistance(slot);
    return rejected ? std::numeric_limits<float>::infinity() : 0.0f;
}

NavPathStatus NavMeshAgent::PathStatus() const {
    if (const NavCrowd* crowd = Crowd()) return crowd->Status(slot);
    return rejected ? NavPathStatus::Invalid : NavPathStatus::None;
}

bool NavMeshAgent::HasPath() const {
    const NavPathStatus status = PathStatus();
    return status == NavPathStatus::Complete || status == NavPathStatus::Partial;
}

bool NavMeshAgent::IsOnNavMesh() const { return Attached(); }

Vector3 NavMeshAgent::Velocity() const {
    const NavCrowd* crowd = Crowd();
    return crowd != nullptr ? crowd->Velocity(slot) : Vector3{};
}

void NavMeshAgent::Change(float NavAgentParams::*param, float value) {
    params.*param = value;
    PushParams();
}

void NavMeshAgent::SetSpeed(float value) { Change(&NavAgentParams::speed, value); }

void NavMeshAgent::SetAcceleration(float value) { Change(&NavAgentParams::acceleration, value); }

void NavMeshAgent::SetRadius(float value) { Change(&NavAgentParams::radius, value); }

void NavMeshAgent::SetHeight(float value) { Change(&NavAgentParams::height, value); }

void NavMeshAgent::Follow(const NavCrowd& crowd, float deltaTime) {
    GetTransform().SetPosition(crowd.Position(slot));
    FaceVelocity(crowd.Velocity(slot), deltaTime);
}

void NavMeshAgent::FaceVelocity(const Vector3& velocity, float deltaTime) {
    const Vector3 ground{velocity.x, 0.0f, velocity.z};
    // Compares squares, 0.01 here, to save a root. It also keeps a zero direction away from
    // LookRotation.
    if (ground.SqrMagnitude() < MinTurningSpeed * MinTurningSpeed) return;
    Transform& transform = GetTransform();
    const Quaternion current = transform.Rotation();
    const Quaternion target = Quaternion::LookRotation(ground);
    const float angle = Quaternion::Angle(current, target);
    const float step = angularSpeed * deltaTime;
    // At 360 degrees per second and a frame of 1/60 s the step is 6 degrees, so a 90 degree turn
    // advances by 6/90 of the way. Taking the target when angle <= step prevents overshoot and a
    // division by zero.
    transform.SetRotation(angle <= step ? target : Quaternion::Slerp(current, target, step / angle));
}

} // namespace Engine

#include "room/sims/IdleState.h"

#include "room/sims/PatrollingState.h"
#include "room/sims/RestState.h"
#include "room/sims/SimNavMeshHandler.h"
#include "room/sims/SimParts.h"
#include "room/sims/SimsAnimationController.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Main::Scripts::RoomNavMeshSystem::Sims::StateMachine {

namespace {
// A woman or man rests when a draw of 0..6 comes out at least this.
constexpr int RestFrom = 3;
} // namespace

using Main::Scripts::Sims::StateMachine::SimParts;

void IdleState::EnterState(SimStateManager& simStateManager, WaitingPlace* targetPoint) {
    enterTime = static_cast<float>(GetWorld().Time().time);
    randomStateSwitchDuration = GetWorld().Random().Range(baseStateSwitchDuration - 1.0f, baseStateSwitchDuration + 1.0f);
    const SimParts parts = SimParts::Of(simStateManager);
    if (parts.walking != nullptr) parts.walking->StopNavMesh();
    if (parts.animation != nullptr) parts.animation->SetRandomIdle();
    ClaimTargetPoint(targetPoint);
    // Arrived at its place, the resident turns the way the place faces
    // (mostly toward the viewer); stopped short by a tap, it stays turned as it walked.
    if (parts.walking != nullptr && targetPoint != nullptr) {
        const Engine::Transform& place = targetPoint->GetTransform();
        const Engine::Vector3 offset = place.Position() - GetTransform().Position();
        if (Engine::Vector3{offset.x, 0.0f, offset.z}.Magnitude() <= FacingReach) parts.walking->TurnToFace(place.Forward());
    }
}

void IdleState::UpdateState(SimStateManager& simStateManager) {
    if (static_cast<float>(GetWorld().Time().time) - enterTime > randomStateSwitchDuration) ExitState(simStateManager);
}

void IdleState::ExitState(SimStateManager& simStateManager) {
    const SimParts parts = SimParts::Of(simStateManager);
    const bool isPet = parts.sim != nullptr && parts.sim->isPet;
    auto* patrolling = simStateManager.patrollingState.Get();
    auto* resting = simStateManager.restState.Get();
    const bool rests = !isPet && resting != nullptr && GetWorld().Random().Range(0, 7) >= RestFrom;
    if (rests) {
        simStateManager.ChangeState(*resting, nullptr);
        return;
    }
    if (patrolling != nullptr) simStateManager.ChangeState(*patrolling, nullptr);
}

} // namespace Main::Scripts::RoomNavMeshSystem::Sims::StateMachine

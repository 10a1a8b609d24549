/*
 * Collects a resident's parts from its state manager for the states, and holds two moves they
 * share: walking to a place and falling back to idling.
 */
#include "room/sims/SimParts.h"

#include "room/sims/IdleState.h"
#include "room/sims/SimNavMeshHandler.h"
#include "room/sims/SimsAnimationController.h"
#include "room/sims/WaitingPlaceHolder.h"

#include "engine/core/Transform.h"

namespace Main::Scripts::Sims::StateMachine {

SimParts SimParts::Of(const SimStateManager& manager) {
    SimParts parts;
    parts.sim = manager.sim.Get();
    parts.places = manager.waitingPlaces.Get();
    // The places are already filled in here, so a manager without a Sim still yields them.
    if (parts.sim == nullptr) return parts;
    parts.walking = parts.sim->simNavMeshHandler.Get();
    parts.animation = parts.sim->simsAnimationController.Get();
    return parts;
}

void SimParts::WalkTo(const WaitingPlace& place) const {
    if (walking != nullptr) walking->WalkToPos(place.GetTransform().Position());
    if (animation != nullptr) animation->SetAnimatorBool(Pioneer::Character::AnimationType::Walk, true);
}

void IdleInPlace(SimStateManager& manager, SimBaseState& leaving) {
    leaving.SetTargetPoint(nullptr);
    // Without an idle state the leaving state stays current, its place already cleared.
    if (auto* idle = manager.idleState.Get()) manager.ChangeState(*idle, nullptr);
}

} // namespace Main::Scripts::Sims::StateMachine

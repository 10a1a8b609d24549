/*
 * Takes a resident to a rest place, holds it there for a drawn time and sends it back to
 * patrolling. EnterState picks the place and starts the walk, UpdateState waits for the arrival
 * and calls Settle, and ExitState undoes the settling. isRestStarted separates the walk from the
 * rest. The agent is off only from Settle to ExitState, so leaving must go through ExitState.
 */
#include "room/sims/RestState.h"

#include "room/sims/IdleState.h"
#include "room/sims/PatrollingState.h"
#include "room/sims/SimNavMeshHandler.h"
#include "room/sims/SimParts.h"
#include "room/sims/SimsAnimationController.h"
#include "room/sims/WaitingPlaceHolder.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tweens/Tweens.h"

namespace Main::Scripts::Sims::StateMachine {


void RestState::EnterState(SimStateManager& simStateManager, WaitingPlace* /*targetPoint*/) {
    // The state object keeps its fields between rests, so the flag of the last one must be
    // cleared.
    isRestStarted = false;
    // A base of 8 gives a rest of 6 to 10 seconds.
    randomStateSwitchDuration = GetWorld().Random().Range(baseStateSwitchDuration - 2.0f, baseStateSwitchDuration + 2.0f);
    const SimParts parts = SimParts::Of(simStateManager);
    bool claimed = false;
    WaitingPlace* place = parts.places != nullptr ? parts.places->GetAvailableRestPlace(simStateManager.CurrentFloor(), &claimed) : nullptr;
    if (place == nullptr) {
        // A room without places: nowhere to go, so the resident stays idle.
        IdleInPlace(simStateManager, *this);
        return;
    }
    parts.WalkTo(*place);
    // GetAvailableRestPlace has marked a claimed place full already.
    if (claimed) {
        ClaimTargetPoint(place);
    } else {
        // The fallback place may be held by another resident, so it is only a target here and not
        // claimed.
        SetTargetPoint(place);
    }
}

void RestState::UpdateState(SimStateManager& simStateManager) {
    if (isRestStarted) {
        // enterTime is set in Settle, so the walk does not use up the rest, but the half second of
        // settling does.
        if (static_cast<float>(GetWorld().Time().time) - enterTime > randomStateSwitchDuration) ExitState(simStateManager);
        return;
    }
    const SimParts parts = SimParts::Of(simStateManager);
    // A resident without a walking part counts as arrived.
    if (parts.walking != nullptr && !parts.walking->IsReachedToTarget()) return;
    const WaitingPlace* place = TargetPoint();
    if (place == nullptr) {
        ExitState(simStateManager);
        return;
    }
    Settle(simStateManager, *place);
}

void RestState::Settle(SimStateManager& simStateManager, const WaitingPlace& place) {
    isRestStarted = true;
    const SimParts parts = SimParts::Of(simStateManager);
    // The agent goes off first, so that it and the tweens do not both move the body.
    if (parts.walking != nullptr) parts.walking->SetAgentEnabled(false);
    Engine::Transform& body = simStateManager.GetTransform();
    const Engine::Transform& spot = place.GetTransform();
    // Both tweens carry this state's id, so one Kill in ExitState stops them together.
    Engine::Tweens::Move(body, spot.Position(), SettleSeconds).SetEase(Engine::Ease::Linear).SetId(Engine::TweenId(*this));
    Engine::Tweens::Rotate(body, spot.Rotation(), SettleSeconds).SetEase(Engine::Ease::Linear).SetId(Engine::TweenId(*this));
    if (parts.animation != nullptr) parts.animation->SetAnimatorBool(place.animationType, true);
    enterTime = static_cast<float>(GetWorld().Time().time);
}

// Also starts the next state, so UpdateState returns right after calling it. It may run during the
// walk too, when no tween exists and the agent is still on.
void RestState::ExitState(SimStateManager& simStateManager) {
    // A tap during the settling move stops it where it is, before the agent takes the resident back.
    Engine::Tweens::Kill(Engine::TweenId(*this));
    const SimParts parts = SimParts::Of(simStateManager);
    if (parts.walking != nullptr) parts.walking->SetAgentEnabled(true);
    // The place is given up before patrolling begins.
    ReleaseTargetPoint();
    if (auto* patrolling = simStateManager.patrollingState.Get()) simStateManager.ChangeState(*patrolling, nullptr);
}

} // namespace Main::Scripts::Sims::StateMachine

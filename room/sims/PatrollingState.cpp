/*
 * Sends a resident walking to a random place on its current floor, claims that place, and on
 * arrival passes it to the idle state, which claims it in turn.
 */
#include "room/sims/PatrollingState.h"

#include "room/sims/IdleState.h"
#include "room/sims/SimNavMeshHandler.h"
#include "room/sims/SimParts.h"
#include "room/sims/SimsAnimationController.h"
#include "room/sims/WaitingPlaceHolder.h"

#include "engine/core/Transform.h"

namespace Main::Scripts::Sims::StateMachine {


void PatrollingState::EnterState(SimStateManager& simStateManager, WaitingPlace* /*targetPoint*/) {
    const SimParts parts = SimParts::Of(simStateManager);
    if (parts.walking != nullptr) parts.walking->SetAgentEnabled(true);
    WaitingPlace* place = parts.places != nullptr ? parts.places->GetRandomWaitingPlace(simStateManager.CurrentFloor()) : nullptr;
    if (place == nullptr) {
        IdleInPlace(simStateManager, *this);
        return;
    }
    parts.WalkTo(*place);
    ClaimTargetPoint(place);
}

void PatrollingState::UpdateState(SimStateManager& simStateManager) {
    const SimParts parts = SimParts::Of(simStateManager);
    // Without a walking handler no arrival could ever be reported, so the state then ends on its
    // first update instead of waiting for good.
    if (parts.walking == nullptr || parts.walking->IsReachedToTarget()) ExitState(simStateManager);
}

void PatrollingState::ExitState(SimStateManager& simStateManager) {
    if (auto* idle = simStateManager.idleState.Get()) simStateManager.ChangeState(*idle, TargetPoint());
}

} // namespace Main::Scripts::Sims::StateMachine

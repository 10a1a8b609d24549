/*
 * Tracks which place a state holds and whether that hold is a claim to undo.
 */
#include "room/sims/SimBaseState.h"

namespace Main::Scripts::Sims::StateMachine {

// Drops the claimed flag without clearing isFull, so a claim must be released first.
void SimBaseState::SetTargetPoint(WaitingPlace* place) {
    targetPoint = place;
    claimed = false;
}

void SimBaseState::ClaimTargetPoint(WaitingPlace* place) {
    targetPoint = place;
    claimed = place != nullptr;
    if (place != nullptr) place->isFull = true;
}

void SimBaseState::ReleaseTargetPoint() {
    WaitingPlace* place = targetPoint.Get();
    if (claimed && place != nullptr) place->isFull = false;
    claimed = false;
}

} // namespace Main::Scripts::Sims::StateMachine

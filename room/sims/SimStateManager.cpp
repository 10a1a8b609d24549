/*
 * Runs one resident's states: Start picks a floor and enters the patrol, Update drives the current
 * state, and a tap asks that state to exit. ChangeState releases the old state's claim and enters
 * the new one but calls no ExitState, so a state's own exit has to pick the successor, as
 * UpgradeState's does.
 */
#include "room/sims/SimStateManager.h"

#include "room/sims/IdleState.h"
#include "room/sims/PatrollingState.h"
#include "room/sims/Sim.h"
#include "room/sims/SimClickHandler.h"
#include "room/sims/SimNavMeshHandler.h"
#include "room/sims/WaitingPlaceHolder.h"

#include "ads/AnalyticsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace Main::Scripts::Sims::StateMachine {

void SimStateManager::Awake() {
    const RoomNavMeshSystem::Sims::Sim* owner = sim.Get();
    RoomNavMeshSystem::Sims::SimClickHandler* taps = owner != nullptr ? owner->simClickHandler.Get() : nullptr;
    if (taps != nullptr) clicked = taps->OnClicked.Subscribe([this] { OnTapped(); });
}

void SimStateManager::OnTapped() {
    Kiln::Analytics::AnalyticsManager::LogCharClicked(GetGameObject().Name());
    if (SimBaseState* state = currentState.Get()) state->ExitState(*this);
}

void SimStateManager::Start() {
    PatrollingState* patrolling = patrollingState.Get();
    if (patrolling == nullptr) return;
    // Set directly and not through ChangeState, as there is no earlier state to release; the
    // patrol is entered only after the warp, so that it sets out from the chosen place.
    currentState = patrolling;
    // The draw is 0 or 1, an even chance for either floor.
    currentFloor = GetWorld().Random().Range(0, 2) == 0 ? Floor::First : Floor::Second;
    RoomNavMeshSystem::WaitingPlaceHolder* places = waitingPlaces.Get();
    const RoomNavMeshSystem::Sims::Sim* owner = sim.Get();
    RoomNavMeshSystem::Sims::SimNavMeshHandler* walking = owner != nullptr ? owner->simNavMeshHandler.Get() : nullptr;
    // The first place is only stood on, not claimed: the patrol claims where it goes.
    const WaitingPlace* start = places != nullptr ? places->GetRandomWaitingPlace(currentFloor) : nullptr;
    if (start != nullptr && walking != nullptr) (void)walking->WarpToPos(start->GetTransform().Position());
    patrolling->EnterState(*this, nullptr);
}

void SimStateManager::Update() {
    if (SimBaseState* state = currentState.Get()) state->UpdateState(*this);
}

void SimStateManager::ChangeState(SimBaseState& simState, WaitingPlace* waitingPlace) {
    // Released before EnterState runs, so that the new state may pick the very place just given
    // up.
    if (SimBaseState* leaving = currentState.Get()) leaving->ReleaseTargetPoint();
    currentState = &simState;
    simState.EnterState(*this, waitingPlace);
}

} // namespace Main::Scripts::Sims::StateMachine

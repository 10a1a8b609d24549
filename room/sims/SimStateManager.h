#pragma once

#include "room/sims/WaitingPlace.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Main::Scripts::RoomNavMeshSystem {
class WaitingPlaceHolder;
namespace Sims {
class Sim;
}
namespace Sims::StateMachine {
class IdleState;
}
} // namespace Main::Scripts::RoomNavMeshSystem

namespace Main::Scripts::Sims::StateMachine {

class SimBaseState;
class PatrollingState;
class RestState;
class UpgradeState;

// A resident's state machine: it starts the resident patrolling on a
// random floor, runs the current state every frame, and ends the current
// state when the resident is tapped. ChangeState is the only way states
// switch.
class SimStateManager final : public Engine::Component {
public:
    Engine::Ref<RoomNavMeshSystem::Sims::Sim> sim;
    Engine::Ref<PatrollingState> patrollingState;
    Engine::Ref<RoomNavMeshSystem::Sims::StateMachine::IdleState> idleState;
    Engine::Ref<RestState> restState;
    Engine::Ref<UpgradeState> upgradeState;
    // The room's places, handed over by the scene.
    Engine::Ref<RoomNavMeshSystem::WaitingPlaceHolder> waitingPlaces;
    Engine::Ref<SimBaseState> currentState;

    [[nodiscard]] Floor CurrentFloor() const noexcept { return currentFloor; }
    void SetCurrentFloor(Floor value) noexcept { currentFloor = value; }

    // Frees the place the current state claimed, makes `simState` current
    // and enters it with `waitingPlace` (which may be nullptr).
    void ChangeState(SimBaseState& simState, WaitingPlace* waitingPlace);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnTapped();

    Engine::Subscription clicked;
    Floor currentFloor = Floor::First;
};

} // namespace Main::Scripts::Sims::StateMachine

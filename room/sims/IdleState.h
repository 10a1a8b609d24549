#pragma once

#include "room/sims/SimBaseState.h"

namespace Main::Scripts::RoomNavMeshSystem::Sims::StateMachine {

// Standing still in one of three idles for about baseStateSwitchDuration
// seconds (a second more or less, drawn at entry), holding the place it
// stands at. Then a pet patrols again, and a woman or man goes to rest
// four times in seven, else patrols.
class IdleState final : public Main::Scripts::Sims::StateMachine::SimBaseState {
public:
    using SimStateManager = Main::Scripts::Sims::StateMachine::SimStateManager;
    using WaitingPlace = Main::Scripts::Sims::WaitingPlace;

    // Nearer than this to its place, an idling resident turns the way the place faces.
    static constexpr float FacingReach = 0.7f;

    float baseStateSwitchDuration = 5.0f;
    float randomStateSwitchDuration = 5.0f;
    float enterTime = 0.0f;

    void EnterState(SimStateManager& simStateManager, WaitingPlace* targetPoint) override;
    void UpdateState(SimStateManager& simStateManager) override;
    void ExitState(SimStateManager& simStateManager) override;
};

} // namespace Main::Scripts::RoomNavMeshSystem::Sims::StateMachine

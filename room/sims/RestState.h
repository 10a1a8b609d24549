#pragma once

#include "room/sims/SimBaseState.h"

namespace Main::Scripts::Sims::StateMachine {

// A woman or man walks to a free rest point of its floor (a seat, the bed,
// a spot to cheer at), settles onto it (the agent off, half a second to the
// place's exact spot and turn) and plays the place's animation for about
// baseStateSwitchDuration seconds (two more or less, drawn at entry); then,
// or when tapped, it patrols again. With no rest point free on its floor it
// walks to the last place of the room's list without claiming it.
class RestState final : public SimBaseState {
public:
    // Seconds of the move onto the place.
    static constexpr float SettleSeconds = 0.5f;

    float baseStateSwitchDuration = 8.0f;
    float randomStateSwitchDuration = 5.0f;
    float enterTime = 0.0f;
    bool isRestStarted = false;

    void EnterState(SimStateManager& simStateManager, WaitingPlace* targetPoint) override;
    void UpdateState(SimStateManager& simStateManager) override;
    void ExitState(SimStateManager& simStateManager) override;

private:
    void Settle(SimStateManager& simStateManager, const WaitingPlace& place);
};

} // namespace Main::Scripts::Sims::StateMachine

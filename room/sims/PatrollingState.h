#pragma once

#include "room/sims/SimBaseState.h"

namespace Main::Scripts::Sims::StateMachine {

// Walking to a free place of the resident's floor, which it claims on the
// way. On arrival, or when tapped, the resident idles: at that place, or,
// after a tap, wherever it stands, the place still claimed. A floor with no
// free place at all leaves it idling where it stands, claiming nothing.
class PatrollingState final : public SimBaseState {
public:
    void EnterState(SimStateManager& simStateManager, WaitingPlace* targetPoint) override;
    void UpdateState(SimStateManager& simStateManager) override;
    void ExitState(SimStateManager& simStateManager) override;
};

} // namespace Main::Scripts::Sims::StateMachine

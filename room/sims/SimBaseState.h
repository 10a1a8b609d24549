#pragma once

#include "room/sims/WaitingPlace.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Main::Scripts::Sims::StateMachine {

class SimStateManager;

// One of a resident's states (patrolling, idle, resting, on the upgrade
// place), a component on the resident's root object driven by its state
// manager, which alone switches states (ChangeState).
//
// A state may hold a place: the one it claimed (marked full) or, for a
// rest with no free rest point, one it only walks to. Only a claim it made
// is given up again, so that a state never frees a place another resident
// holds.
class SimBaseState : public Engine::Component {
public:
    // The place this state holds, or nullptr.
    [[nodiscard]] WaitingPlace* TargetPoint() const { return targetPoint.Get(); }
    // Holds a place without claiming it.
    void SetTargetPoint(WaitingPlace* place);
    // Holds a place and marks it full.
    void ClaimTargetPoint(WaitingPlace* place);
    // Frees the place held, if this state claimed it.
    void ReleaseTargetPoint();
    // Whether the place held was claimed by this state.
    [[nodiscard]] bool ClaimsTargetPoint() const noexcept { return claimed; }

    virtual void EnterState(SimStateManager& simStateManager, WaitingPlace* targetPoint) = 0;
    virtual void UpdateState(SimStateManager& simStateManager) = 0;
    virtual void ExitState(SimStateManager& simStateManager) = 0;

private:
    Engine::Ref<WaitingPlace> targetPoint;
    bool claimed = false;
};

} // namespace Main::Scripts::Sims::StateMachine

#pragma once

#include "room/sims/Sim.h"
#include "room/sims/SimStateManager.h"

namespace Main::Scripts::Sims::StateMachine {

// What the states reach of their resident through its state manager; any
// of them may be missing, and the states skip what they cannot reach.
struct SimParts {
    RoomNavMeshSystem::Sims::Sim* sim = nullptr;
    RoomNavMeshSystem::Sims::SimNavMeshHandler* walking = nullptr;
    Pioneer::Character::SimsAnimationController* animation = nullptr;
    RoomNavMeshSystem::WaitingPlaceHolder* places = nullptr;

    [[nodiscard]] static SimParts Of(const SimStateManager& manager);

    // Sets the resident walking to the place, in its walking pose.
    void WalkTo(const WaitingPlace& place) const;
};

// With nowhere to go the resident idles where it stands, holding nothing.
void IdleInPlace(SimStateManager& manager, SimBaseState& leaving);

} // namespace Main::Scripts::Sims::StateMachine

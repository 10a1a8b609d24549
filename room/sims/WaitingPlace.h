#pragma once

#include "room/sims/AnimationType.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>

namespace Main::Scripts::RoomNavMeshSystem::Sims {
class Sim;
}

namespace Main::Scripts::Sims {

// The two storeys of the room.
enum class Floor : std::int32_t { First = 0, Second = 1 };

// A spot a resident walks to and stands at, or rests at (a seat, the bed):
// its object's position and turn are where the resident stands and which
// way it faces. A resident claims the place it is heading for or standing
// at, so that no two make for the same spot.
class WaitingPlace final : public Engine::Component {
public:
    // Played while resting here.
    Pioneer::Character::AnimationType animationType = Pioneer::Character::AnimationType::Idle1;
    Floor floor = Floor::First;
    // Claimed by a resident.
    bool isFull = false;
    bool isRestPoint = false;

    // The resident standing on the upgrade place (only that place has one).
    [[nodiscard]] Engine::Ref<RoomNavMeshSystem::Sims::Sim> CurrentSim() const noexcept { return currentSim; }
    void SetCurrentSim(Engine::Ref<RoomNavMeshSystem::Sims::Sim> value) noexcept { currentSim = value; }

protected:
    void Awake() override;

private:
    Engine::Ref<RoomNavMeshSystem::Sims::Sim> currentSim;
};

} // namespace Main::Scripts::Sims

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Main::Scripts::RoomNavMeshSystem::Sims {
class Sim;
}

namespace Main::Scripts::Managers {

// The room's three residents and their unlock state. A resident stays
// hidden until it is unlocked; at creation those unlocked before are shown.
// While a resident stands on the upgrade place being dressed, the
// furniture takes no taps (ItemFurniture): the upgrade mode's two events
// tell it.
class SimsManager final : public Engine::Component {
public:
    Engine::Ref<RoomNavMeshSystem::Sims::Sim> SimWoman;
    Engine::Ref<RoomNavMeshSystem::Sims::Sim> SimPet;
    Engine::Ref<RoomNavMeshSystem::Sims::Sim> SimMan;

    // Raised when a resident enters the upgrade place.
    Engine::Event<> UpgradeEnter;
    // Raised when the resident leaves it.
    Engine::Event<> UpgradeExit;

    // Shows the resident, plays its unlock effect and stores its unlock flag.
    void UnlockSimWoman();
    void UnlockSimMan();
    void UnlockSimPet();

protected:
    void Awake() override;

private:
    static void Unlock(RoomNavMeshSystem::Sims::Sim* sim);
};

} // namespace Main::Scripts::Managers

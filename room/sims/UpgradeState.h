#pragma once

#include "room/sims/SimBaseState.h"

#include "engine/core/RoutineScheduler.h"

#include <vector>

namespace Main::Scripts::Managers {
class CameraController;
class SimsManager;
} // namespace Main::Scripts::Managers
namespace Main::Scripts::Room {
class Item;
}

namespace Main::Scripts::Sims::StateMachine {

// The resident stands on the upgrade place to be dressed: the upgrade
// camera (the pet's for the pet) frames it, the furniture greys and takes
// no taps, the resident's own items do, and the resident takes no taps.
// Nothing ends it but ExitState (the upgrade screen's exit button), which
// sends the resident patrolling on the first floor.
class UpgradeState final : public SimBaseState {
public:
    // Seconds after entering when the resident is put on the place again.
    static constexpr float SecondPlacingSeconds = 0.1f;

    // The room items that become tappable while this resident is dressed.
    std::vector<Engine::Ref<Room::Item>> itemList;
    Engine::Ref<Managers::CameraController> cameras;
    Engine::Ref<Managers::SimsManager> sims;

    void EnterState(SimStateManager& simStateManager, WaitingPlace* targetPoint) override;
    void UpdateState(SimStateManager& simStateManager) override;
    // Only while this is the resident's state: a second call does nothing.
    void ExitState(SimStateManager& simStateManager) override;

private:
    void SwitchCamera(const SimStateManager& simStateManager, bool on) const;
    void PutOnUpgradePlace(const SimStateManager& simStateManager) const;

    Engine::RoutineHandle secondPlacing;
};

} // namespace Main::Scripts::Sims::StateMachine

/*
 * Holds a resident on the upgrade place while it is dressed and puts the room back afterwards.
 * EnterState switches the camera, takes the resident off its navigation agent, places it, then
 * moves tapping from the resident to the items in itemList. ExitState reverses the camera, tapping
 * and colours and hands over to the patrol. Both raise their SimsManager event last, once the room
 * is in its new shape.
 */
#include "room/sims/UpgradeState.h"

#include "room/Item.h"
#include "room/SimsManager.h"
#include "room/sims/PatrollingState.h"
#include "room/sims/SimClickHandler.h"
#include "room/sims/SimNavMeshHandler.h"
#include "room/sims/SimParts.h"
#include "room/sims/SimsAnimationController.h"
#include "room/sims/WaitingPlaceHolder.h"

#include "engine/core/Transform.h"
#include "engine/input/Collider.h"
#include "engine/ui/ParticleEffect.h"
#include "map/CameraController.h"
#include "shell/Helper.h"

namespace Main::Scripts::Sims::StateMachine {

using Pioneer::Character::AnimationType;

namespace {

void SetColliderEnabled(const RoomNavMeshSystem::Sims::Sim* sim, bool enabled) {
    const RoomNavMeshSystem::Sims::SimClickHandler* taps = sim != nullptr ? sim->simClickHandler.Get() : nullptr;
    if (Engine::Collider* collider = taps != nullptr ? taps->col.Get() : nullptr) collider->SetEnabled(enabled);
}

} // namespace

void UpgradeState::SwitchCamera(const SimStateManager& simStateManager, bool on) const {
    Managers::CameraController* controller = cameras.Get();
    const RoomNavMeshSystem::Sims::Sim* sim = simStateManager.sim.Get();
    if (controller == nullptr || sim == nullptr) return;
    if (sim->isPet) {
        controller->ChangeUpgradePetCamActive(on);
    } else {
        controller->ChangeUpgradeCamActive(on);
    }
}

// Moves the transform directly, which is why EnterState switches the agent off first: an enabled
// agent would hold the resident to the mesh. Without an upgrade place the resident stays where it
// is.
void UpgradeState::PutOnUpgradePlace(const SimStateManager& simStateManager) const {
    const RoomNavMeshSystem::WaitingPlaceHolder* places = simStateManager.waitingPlaces.Get();
    const WaitingPlace* place = places != nullptr ? places->upgradePlace.Get() : nullptr;
    if (place == nullptr) return;
    Engine::Transform& body = simStateManager.GetTransform();
    body.SetPosition(place->GetTransform().Position());
    body.SetForward(place->GetTransform().Forward());
}

void UpgradeState::EnterState(SimStateManager& simStateManager, WaitingPlace* /*targetPoint*/) {
    const SimParts parts = SimParts::Of(simStateManager);
    SwitchCamera(simStateManager, true);
    // The upgrade place is recorded through its current sim and is not claimed, so this state
    // holds no target point.
    ReleaseTargetPoint();
    SetTargetPoint(nullptr);
    if (parts.walking != nullptr) parts.walking->SetAgentEnabled(false);
    if (WaitingPlace* place = parts.places != nullptr ? parts.places->upgradePlace.Get() : nullptr) place->SetCurrentSim(parts.sim);
    PutOnUpgradePlace(simStateManager);
    // Once more a moment later, over whatever the frame's own moves made of it.
    const Engine::Ref<SimStateManager> manager = &simStateManager;
    // The handle is kept so that ExitState can cancel the call; after a quick exit it would
    // otherwise pull the patrolling resident back onto the place.
    secondPlacing = Kiln::Utilities::Helper::InvokeAction(
        *this,
        [this, manager] {
            // The manager is looked up again when the delay ends, as it may be gone by then.
            if (const SimStateManager* owner = manager.Get()) PutOnUpgradePlace(*owner);
        },
        SecondPlacingSeconds);
    if (Engine::ParticleEffect* sparkle = parts.sim != nullptr ? parts.sim->UnlockParticle.Get() : nullptr) sparkle->Play();
    if (parts.animation != nullptr) parts.animation->SetAnimatorBool(AnimationType::UpgradeIdle, true);
    SetColliderEnabled(parts.sim, false);
    if (parts.places != nullptr) parts.places->MakeGrayAllFurniture();
    for (const Engine::Ref<Room::Item>& entry : itemList) {
        if (Room::Item* item = entry.Get()) item->OpenClickable();
    }
    if (Managers::SimsManager* manager = sims.Get()) manager->UpgradeEnter.Invoke();
}

void UpgradeState::UpdateState(SimStateManager& /*simStateManager*/) {}

void UpgradeState::ExitState(SimStateManager& simStateManager) {
    // Once ChangeState below has made the patrol current, a repeated call stops here and cannot
    // raise UpgradeExit again.
    if (simStateManager.currentState.Get() != this) return;
    secondPlacing.Stop();
    const SimParts parts = SimParts::Of(simStateManager);
    SwitchCamera(simStateManager, false);
    SetColliderEnabled(parts.sim, true);
    if (WaitingPlace* place = parts.places != nullptr ? parts.places->upgradePlace.Get() : nullptr) {
        // Cleared only while the place still names this resident; if another has been put there
        // since, its record must stay.
        if (place->CurrentSim().Get() == parts.sim) place->SetCurrentSim({});
    }
    // Set before ChangeState, which enters the patrol at once, so that the patrol starts out with
    // the first floor.
    simStateManager.SetCurrentFloor(Floor::First);
    if (auto* patrolling = simStateManager.patrollingState.Get()) simStateManager.ChangeState(*patrolling, nullptr);
    for (const Engine::Ref<Room::Item>& entry : itemList) {
        if (Room::Item* item = entry.Get()) item->CloseClickable();
    }
    if (parts.places != nullptr) parts.places->MakeOriginalColorAllFurniture();
    if (Managers::SimsManager* manager = sims.Get()) manager->UpgradeExit.Invoke();
}

} // namespace Main::Scripts::Sims::StateMachine

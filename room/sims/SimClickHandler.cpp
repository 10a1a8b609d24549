/*
 * Passes each tap on through OnClicked, where the state manager listens and ends its current
 * state.
 */
#include "room/sims/SimClickHandler.h"

#include "shell/HapticManager.h"

namespace Main::Scripts::RoomNavMeshSystem::Sims {

void SimClickHandler::OnInteract() {
    Kiln::Haptic::HapticManager::Haptic(Kiln::Haptic::HapticType::SoftImpact);
    OnClicked.Invoke();
}

} // namespace Main::Scripts::RoomNavMeshSystem::Sims

/*
 * Shows residents by activating their game objects: Awake does it for those whose unlock flag is
 * already stored, and the three public unlock methods do it through one shared helper.
 */
#include "room/SimsManager.h"

#include "room/sims/Sim.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ParticleEffect.h"
#include "shell/PlayerPrefKeys.h"

namespace Main::Scripts::Managers {

using RoomNavMeshSystem::Sims::Sim;

void SimsManager::Awake() {
    for (const Engine::Ref<Sim>& resident : {SimWoman, SimMan, SimPet}) {
        Sim* sim = resident.Get();
        // Nothing here deactivates a resident, so a locked one has to start out inactive.
        if (sim != nullptr && PlayerPrefKeys::GetIsSimUnlocked(sim->id)) sim->GetGameObject().SetActive(true);
    }
}

void SimsManager::Unlock(Sim* sim) {
    if (sim == nullptr) return;
    sim->GetGameObject().SetActive(true);
    // The effect is optional; the flag is stored with or without it.
    if (Engine::ParticleEffect* sparkle = sim->UnlockParticle.Get()) sparkle->Play();
    PlayerPrefKeys::SetSimUnlocked(sim->id);
}

void SimsManager::UnlockSimWoman() { Unlock(SimWoman.Get()); }

void SimsManager::UnlockSimMan() { Unlock(SimMan.Get()); }

void SimsManager::UnlockSimPet() { Unlock(SimPet.Get()); }

} // namespace Main::Scripts::Managers

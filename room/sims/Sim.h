#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>

namespace Engine {
class ParticleEffect;
}
namespace Main::Scripts::Room {
class Item;
}
namespace Main::Scripts::Sims::StateMachine {
class SimStateManager;
}
namespace Main::Scripts::Pioneer::Character {
class SimsAnimationController;
}

namespace Main::Scripts::RoomNavMeshSystem::Sims {

class SimNavMeshHandler;
class SimClickHandler;

// One resident of the room (the woman, the man or the pet): its parts, the
// key of its unlock flag, and the room items it wears.
class Sim final : public Engine::Component {
public:
    Engine::Ref<Main::Scripts::Sims::StateMachine::SimStateManager> simStateManager;
    Engine::Ref<SimNavMeshHandler> simNavMeshHandler;
    Engine::Ref<Pioneer::Character::SimsAnimationController> simsAnimationController;
    Engine::Ref<SimClickHandler> simClickHandler;
    // Played on unlock and on entering the upgrade place.
    Engine::Ref<Engine::ParticleEffect> UnlockParticle;
    bool isPet = false;
    // The key of its unlock flag ("IsSimUnlocked" + id).
    std::int32_t id = 0;
    // Its upgradeable items; the pet has only the first.
    Engine::Ref<Room::Item> item1;
    Engine::Ref<Room::Item> item2;
    Engine::Ref<Room::Item> item3;
};

} // namespace Main::Scripts::RoomNavMeshSystem::Sims

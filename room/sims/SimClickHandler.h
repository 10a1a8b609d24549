#pragma once

#include "room/IInteractable.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Engine {
class Collider;
}

namespace Main::Scripts::RoomNavMeshSystem::Sims {

// A resident's tap target: the room's ray caster tells it when a tap lands
// on the resident's collider, which is off while the resident is dressed.
class SimClickHandler final : public Engine::Component, public Room::IInteractable {
public:
    // Raised for every tap.
    Engine::Event<> OnClicked;
    // The resident's tap collider.
    Engine::Ref<Engine::Collider> col;

    // A soft haptic, then OnClicked.
    void OnInteract() override;
};

} // namespace Main::Scripts::RoomNavMeshSystem::Sims

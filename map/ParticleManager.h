#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Transform;
}

namespace Main::Scripts::Managers {

// The effects of the map and the room, made from templates where they are
// needed: a node's unlock burst, an item's upgrade burst, and the two
// floating hints of an item tap (out of stars, completed).
class ParticleManager final : public Engine::Component {
public:
    Engine::Prefab nodeUnlockedParticle;
    Engine::Prefab itemUpgradedParticle;
    Engine::Prefab outOfStars;
    Engine::Prefab completed;

    // Makes a copy of the template after `delay` seconds (at least one
    // frame) at a position and rotation under a parent (none: the scene's
    // root), with that local scale, and destroys it `afterSecondDestroy`
    // seconds later when that is above 0.
    void VFX(const Engine::Prefab& effectTemplate, const Engine::Vector3& position, const Engine::Quaternion& rotation,
             Engine::Transform* parent, float afterSecondDestroy, const Engine::Vector3& scale, float delay = 0.0f);

private:
    Engine::Routine Spawn(Engine::Prefab effectTemplate, Engine::Vector3 position, Engine::Quaternion rotation,
                          Engine::Ref<Engine::GameObject> parent, float afterSecondDestroy, Engine::Vector3 scale, float delay);
};

} // namespace Main::Scripts::Managers

#pragma once

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/core/Component.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Kiln::Utilities {

// One pool as the scene describes it: its name, the template its copies
// are made from, and how many copies it keeps.
struct Pool {
    std::string tag;
    Engine::Prefab prefab;
    int size = 0;
};

// Named rings of pre-made, hidden copies of a template, so that effects
// shown many times in a row never create objects while they play. A pool
// never runs dry: asking for a copy hands out the one handed out longest
// ago, even if it is still showing. Copies are not reset; callers set
// everything they rely on, and hide a copy when its effect is over.
class ObjectPooler final : public Engine::Component {
public:
    // The pools made when the pooler wakes, in this order; the scene's
    // builder fills them in.
    std::vector<Pool> pools;

    // Makes `count` hidden copies of the template as children of the
    // pooler's object, queued in creation order under `poolTag`. A tag
    // that already has a pool keeps it; a warning says so.
    void AddToPool(const std::string& poolTag, const Engine::Prefab& prefab, int count);

    // Each Spawn shows the next copy of the pool and places it; nullptr
    // when no pool has the tag.
    // At a world position.
    Engine::GameObject* Spawn(std::string_view poolTag, const Engine::Vector3& position);
    // At a world position and rotation.
    Engine::GameObject* Spawn(std::string_view poolTag, const Engine::Vector3& position,
                              const Engine::Quaternion& rotation);
    // As a child at the parent's origin, facing along the parent's forward direction.
    Engine::GameObject* Spawn(std::string_view poolTag, Engine::Transform& parent);
    // At a world position, facing along the parent's forward direction, then
    // made a child of the parent keeping that placement.
    Engine::GameObject* Spawn(std::string_view poolTag, const Engine::Vector3& position, Engine::Transform& parent);
    // At a world position and rotation, then made a child of the parent
    // keeping that placement.
    Engine::GameObject* Spawn(std::string_view poolTag, const Engine::Vector3& position,
                              const Engine::Quaternion& rotation, Engine::Transform& parent);

protected:
    void Awake() override;

private:
    // A first-in first-out queue kept as a ring: `next` is its front.
    struct Ring {
        std::vector<Engine::Ref<Engine::GameObject>> copies;
        std::size_t next = 0;
    };

    // Shows the copy at the front of the pool's queue and moves it to the back.
    Engine::GameObject* Take(std::string_view poolTag);

    std::map<std::string, Ring, std::less<>> poolDictionary;
};

} // namespace Kiln::Utilities

#pragma once

#include "engine/core/World.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace Engine {

class Collider;

// Bit n stands for layer n (GameObject::Layer, 0..31).
using LayerMask = std::uint32_t;
inline constexpr LayerMask AllLayers = ~LayerMask{0};
[[nodiscard]] constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask{1} << static_cast<unsigned>(layer) : LayerMask{0};
}

// Where a ray met a collider.
struct RaycastHit {
    Collider* collider = nullptr;  // valid for the frame of the cast
    Vector3 point;
    float distance = 0.0f;
};

// Ray casts against the shown colliders of the world. A world-scoped
// service reached as `world.System<Physics>()`; colliders join it when
// shown and leave when hidden, so a cast looks at no other objects and
// allocates nothing (except RaycastAll's result).
class Physics final : public FrameSystem {
public:
    static constexpr FramePhase phase = FramePhase::Input;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    explicit Physics(World& world);
    void Tick(World& world) override;

    // The nearest hit within maxDistance on the masked layers. Ties go to
    // the collider shown first.
    [[nodiscard]] std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Infinity,
                                                    LayerMask layerMask = AllLayers) const;
    // Every hit within maxDistance on the masked layers, nearest first.
    [[nodiscard]] std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                                     LayerMask layerMask = AllLayers) const;

private:
    friend class Collider;
    void Add(Collider& collider);
    void Remove(Collider& collider);
    [[nodiscard]] std::optional<RaycastHit> Test(Collider& collider, const Ray& ray, float maxDistance,
                                                 LayerMask layerMask) const;

    std::vector<Collider*> colliders;
};

} // namespace Engine

/*
 * Answers ray queries against the registered colliders. Colliders add and remove themselves as
 * they are enabled and disabled, and each query walks the whole list when called, so Tick has
 * nothing to prepare.
 */
#include "engine/input/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/input/Collider.h"

#include <algorithm>

namespace Engine {

Physics::Physics(World& /*world*/) {}

void Physics::Tick(World& /*world*/) {}

std::optional<RaycastHit> Physics::Test(Collider& collider, const Ray& ray, float maxDistance,
                                        LayerMask layerMask) const {
    // The layer test comes first and spares the intersection; a mask of 0 matches nothing.
    if ((LayerBit(collider.GetGameObject().Layer()) & layerMask) == 0) return std::nullopt;
    const std::optional<float> distance = collider.Intersect(ray);
    // A hit at exactly maxDistance still counts.
    if (!distance || *distance > maxDistance) return std::nullopt;
    return RaycastHit{&collider, ray.GetPoint(*distance), *distance};
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask) const {
    std::optional<RaycastHit> nearest;
    for (Collider* collider : colliders) {
        const std::optional<RaycastHit> hit = Test(*collider, ray, maxDistance, layerMask);
        // The strict comparison keeps the collider registered first when two are equally near.
        if (hit && (!nearest || hit->distance < nearest->distance)) nearest = hit;
    }
    return nearest;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask) const {
    std::vector<RaycastHit> hits;
    for (Collider* collider : colliders) {
        if (const std::optional<RaycastHit> hit = Test(*collider, ray, maxDistance, layerMask)) hits.push_back(*hit);
    }
    // A stable sort, so hits at equal distance stay in registration order and the first agrees
    // with Raycast.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

void Physics::Add(Collider& collider) {
    // Adding twice has no effect, so RaycastAll reports a collider at most once.
    if (std::find(colliders.begin(), colliders.end(), &collider) == colliders.end()) colliders.push_back(&collider);
}

void Physics::Remove(Collider& collider) { std::erase(colliders, &collider); }

} // namespace Engine

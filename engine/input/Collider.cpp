#include "engine/input/Collider.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Physics.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Clips the ray's parameter range [near, far] by one axis of a box.
bool ClipSlab(float origin, float direction, float low, float high, float& near, float& far) {
    if (std::fabs(direction) < 1e-12f) return origin >= low && origin <= high;
    float enter = (low - origin) / direction;
    float leave = (high - origin) / direction;
    if (enter > leave) std::swap(enter, leave);
    near = std::max(near, enter);
    far = std::min(far, leave);
    return near <= far;
}
} // namespace

void Collider::OnEnable() { GetWorld().System<Physics>().Add(*this); }

void Collider::OnDisable() { GetWorld().System<Physics>().Remove(*this); }

std::optional<float> BoxCollider::Intersect(const Ray& ray) const {
    const Transform& transform = GetTransform();
    const Vector3 scale = transform.LossyScale();
    // A box flattened to nothing on some axis cannot be hit.
    if (std::fabs(scale.x) < Mathf::Epsilon || std::fabs(scale.y) < Mathf::Epsilon ||
        std::fabs(scale.z) < Mathf::Epsilon) {
        return std::nullopt;
    }
    // In the object's local space the ray keeps its parameter: local point
    // at t is the image of the world point at t, so t stays a world distance.
    const Vector3 origin = transform.InverseTransformPoint(ray.origin);
    const Vector3 turned = transform.Rotation().Inverse() * ray.direction;
    const Vector3 direction{turned.x / scale.x, turned.y / scale.y, turned.z / scale.z};
    const Vector3 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
    float near = 0.0f;
    float far = Physics::Infinity;
    if (!ClipSlab(origin.x, direction.x, center.x - half.x, center.x + half.x, near, far)) return std::nullopt;
    if (!ClipSlab(origin.y, direction.y, center.y - half.y, center.y + half.y, near, far)) return std::nullopt;
    if (!ClipSlab(origin.z, direction.z, center.z - half.z, center.z + half.z, near, far)) return std::nullopt;
    return near;
}

Vector3 BoxCollider::WorldCenter() const { return GetTransform().TransformPoint(center); }

float SphereCollider::WorldRadius() const {
    const Vector3 scale = GetTransform().LossyScale();
    return radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

std::optional<float> SphereCollider::Intersect(const Ray& ray) const {
    const float r = WorldRadius();
    const Vector3 offset = ray.origin - WorldCenter();
    const float along = Vector3::Dot(offset, ray.direction);
    const float outside = offset.SqrMagnitude() - r * r;
    if (outside <= 0.0f) return 0.0f;
    // Outside and pointing away: no hit ahead.
    if (along > 0.0f) return std::nullopt;
    const float discriminant = along * along - outside;
    if (discriminant < 0.0f) return std::nullopt;
    return -along - std::sqrt(discriminant);
}

Vector3 SphereCollider::WorldCenter() const { return GetTransform().TransformPoint(center); }

} // namespace Engine

#pragma once

#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

#include <optional>

namespace Engine {

// A shape that ray casts can hit, placed by its object's transform. Only
// colliders that are enabled on active objects take part.
class Collider : public Component {
public:
    // Distance along the ray to the first point where it enters the shape,
    // or nothing when it misses. A ray starting inside hits at distance 0.
    [[nodiscard]] virtual std::optional<float> Intersect(const Ray& ray) const = 0;
    // The shape's centre in world space.
    [[nodiscard]] virtual Vector3 WorldCenter() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// A box of the given size around a centre, both in the object's local
// space, so that it turns and scales with the object.
class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vector3& boxSize, const Vector3& boxCenter = Vector3::Zero())
        : center(boxCenter), size(boxSize) {}

    [[nodiscard]] Vector3 Center() const noexcept { return center; }
    void SetCenter(const Vector3& value) { center = value; }
    [[nodiscard]] Vector3 Size() const noexcept { return size; }
    void SetSize(const Vector3& value) { size = value; }

    [[nodiscard]] std::optional<float> Intersect(const Ray& ray) const override;
    [[nodiscard]] Vector3 WorldCenter() const override;

private:
    Vector3 center;
    Vector3 size = Vector3::One();
};

// A sphere around a local centre. Its world radius is the radius times the
// largest of the object's world scale factors.
class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float sphereRadius, const Vector3& sphereCenter = Vector3::Zero())
        : center(sphereCenter), radius(sphereRadius) {}

    [[nodiscard]] Vector3 Center() const noexcept { return center; }
    void SetCenter(const Vector3& value) { center = value; }
    [[nodiscard]] float Radius() const noexcept { return radius; }
    void SetRadius(float value) { radius = value > 0.0f ? value : 0.0f; }

    [[nodiscard]] std::optional<float> Intersect(const Ray& ray) const override;
    [[nodiscard]] Vector3 WorldCenter() const override;
    [[nodiscard]] float WorldRadius() const;

private:
    Vector3 center;
    float radius = 0.5f;
};

} // namespace Engine

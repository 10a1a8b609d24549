#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"


namespace App {

// Where a solid stands in the world, as the engine's transforms compose it:
// a child's position is its parent's position plus the parent's rotation of
// its local position scaled by the parent's scale; rotations multiply and
// scales multiply axis by axis (no skew).
struct Placement {
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    Engine::Vector3 scale = Engine::Vector3::One();

    // A point of the object's local space in the world.
    [[nodiscard]] Engine::Vector3 Point(const Engine::Vector3& local) const {
        return position + rotation * Engine::Vector3::Scale(scale, local);
    }
    // A surface normal of the object's local space in the world, unit length:
    // scaling stretches surfaces, which turns normals the other way.
    [[nodiscard]] Engine::Vector3 Normal(const Engine::Vector3& local) const {
        const Engine::Vector3 unscaled{Divide(local.x, scale.x), Divide(local.y, scale.y), Divide(local.z, scale.z)};
        return (rotation * unscaled).Normalized();
    }
    // The placement of a child with this local position, rotation and scale.
    [[nodiscard]] Placement Child(const Engine::Vector3& localPosition, const Engine::Quaternion& localRotation,
                                  const Engine::Vector3& localScale) const {
        return {Point(localPosition), rotation * localRotation, Engine::Vector3::Scale(scale, localScale)};
    }

private:
    [[nodiscard]] static float Divide(float value, float by) { return by != 0.0f ? value / by : 0.0f; }
};

} // namespace App

#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

// A half-line from an origin along a unit direction: what a touch becomes
// when it is cast from the camera into the scene.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward();

    constexpr Ray() = default;
    // The direction is normalised, so that distances along the ray are world units.
    Ray(const Vector3& from, const Vector3& along) : origin(from), direction(along.Normalized()) {}

    // The point the given distance along the ray.
    [[nodiscard]] constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace Engine

#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <optional>

namespace Engine {

// A 4x4 matrix acting on column vectors (M * v), stored row by row as
// m[row][column]. Cameras use it for their view and projection.
struct Matrix4x4 {
    float m[4][4] = {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};

    [[nodiscard]] static constexpr Matrix4x4 Identity() { return {}; }
    // Scale first, then rotation, then translation: the placement of a transform.
    [[nodiscard]] static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    // The view of an eye at `eye` looking at `target`: world to eye space,
    // with the eye looking along +z and +y up (the engine's left-handed axes).
    [[nodiscard]] static Matrix4x4 LookAt(const Vector3& eye, const Vector3& target, const Vector3& up = Vector3::Up());
    // Eye space to clip space for a vertical field of view in degrees; depth
    // from near to far maps to -1..1 after the divide by w.
    [[nodiscard]] static Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float near, float far);
    // Eye space to clip space for a box of the given half height (the
    // orthographic size) and width aspect * halfHeight.
    [[nodiscard]] static Matrix4x4 Orthographic(float halfHeight, float aspect, float near, float far);

    // The inverse, or nothing for a singular matrix.
    [[nodiscard]] std::optional<Matrix4x4> Inverse() const;
    [[nodiscard]] Matrix4x4 Transposed() const;

    // A point through the full matrix, divided by the resulting w.
    [[nodiscard]] Vector3 MultiplyPoint(const Vector3& point) const;
    // A point through the affine part only (no projective divide).
    [[nodiscard]] Vector3 MultiplyPoint3x4(const Vector3& point) const;
    // A direction: rotation and scale, no translation.
    [[nodiscard]] Vector3 MultiplyVector(const Vector3& vector) const;
    // The w a point gets through this matrix (the eye depth for a projection).
    [[nodiscard]] float W(const Vector3& point) const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
};

} // namespace Engine

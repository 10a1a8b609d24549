#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

// A unit quaternion for rotations. Euler angles are in degrees and are
// applied z first, then x, then y (world axes), so Euler(10, 0, t) turns by
// t about z and then by 10 about x.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue) : x(xValue), y(yValue), z(zValue), w(wValue) {}

    [[nodiscard]] static constexpr Quaternion Identity() { return {}; }
    [[nodiscard]] static Quaternion AngleAxis(float degrees, const Vector3& axis);
    [[nodiscard]] static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    [[nodiscard]] static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The rotation that turns forward (+z) to the given direction with the given up.
    [[nodiscard]] static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
    [[nodiscard]] static Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t);
    [[nodiscard]] static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The angle in degrees between two rotations.
    [[nodiscard]] static float Angle(const Quaternion& a, const Quaternion& b);

    // Euler angles in degrees, each in [0, 360), that Euler() turns back into this rotation.
    [[nodiscard]] Vector3 EulerAngles() const;
    [[nodiscard]] Quaternion Inverse() const { return {-x, -y, -z, w}; }
    [[nodiscard]] Quaternion Normalized() const;

    // Inline: the renderer turns every corner of every solid with these.
    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
        // v' = v + 2w(u x v) + 2u x (u x v), u the vector part.
        const Vector3 u{q.x, q.y, q.z};
        const Vector3 t = 2.0f * Vector3::Cross(u, v);
        return v + q.w * t + Vector3::Cross(u, t);
    }
    friend constexpr bool operator==(const Quaternion&, const Quaternion&) = default;
};

} // namespace Engine

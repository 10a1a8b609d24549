/*
 * Three floats with the arithmetic, products and interpolation built on them. Each operation
 * returns a new value, apart from the compound operators, which change their left side and which
 * the binary +, - and scalar * reuse. Functions that need no square root are constexpr.
 */
#pragma once

#include <cmath>

namespace Engine {

// A 3-D vector in the engine's left-handed world: x right, y up, z forward.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}

    [[nodiscard]] static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    [[nodiscard]] static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }

    // Skips the square root, which is enough to compare lengths: {3, 4, 0} gives 25 here and 5
    // from Magnitude.
    [[nodiscard]] constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    [[nodiscard]] float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // The unit vector in this direction, or zero for a (near) zero vector.
    [[nodiscard]] Vector3 Normalized() const {
        const float length = Magnitude();
        // The threshold avoids dividing by zero or by a length too small to give a useful
        // direction. {0, 3, 4} has length 5 and gives {0, 0.6, 0.8}.
        return length > 1e-8f ? Vector3{x / length, y / length, z / length} : Zero();
    }

    [[nodiscard]] static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    [[nodiscard]] static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        // The order of the operands sets the sign: Cross(Right, Up) is Forward, and Cross(Up,
        // Right) is -Forward.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    [[nodiscard]] static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    [[nodiscard]] static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    [[nodiscard]] static constexpr Vector3 LerpUnclamped(const Vector3& from, const Vector3& to, float t) {
        // A t outside 0 to 1 runs past the ends: from 2 to 6 with t = 1.5 gives 8.
        return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t};
    }
    [[nodiscard]] static constexpr Vector3 Lerp(const Vector3& from, const Vector3& to, float t) {
        // Holds t within 0 to 1, so the result stays between the two ends. A NaN t fails both
        // comparisons and passes through as NaN.
        return LerpUnclamped(from, to, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }

    constexpr Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    friend constexpr Vector3 operator+(Vector3 a, const Vector3& b) { return a += b; }
    friend constexpr Vector3 operator-(Vector3 a, const Vector3& b) { return a -= b; }
    friend constexpr Vector3 operator-(const Vector3& v) { return {-v.x, -v.y, -v.z}; }
    friend constexpr Vector3 operator*(Vector3 v, float s) { return v *= s; }
    friend constexpr Vector3 operator*(float s, Vector3 v) { return v *= s; }
    friend constexpr Vector3 operator/(const Vector3& v, float s) { return {v.x / s, v.y / s, v.z / s}; }
    friend constexpr bool operator==(const Vector3&, const Vector3&) = default;
};

} // namespace Engine

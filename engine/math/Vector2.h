/*
 * A pair of floats with component-wise arithmetic, all usable in constant expressions except
 * Magnitude, which needs std::sqrt. Binary + and - take their left operand by value and run the
 * compound operator on that copy, so the sums are written once.
 */
#pragma once

#include <cmath>

namespace Engine {

// A 2-D vector: screen points, interface sizes and anchors.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    [[nodiscard]] static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vector2 One() { return {1.0f, 1.0f}; }

    [[nodiscard]] float Magnitude() const { return std::sqrt(x * x + y * y); }

    constexpr Vector2& operator+=(const Vector2& other) { x += other.x; y += other.y; return *this; }
    constexpr Vector2& operator-=(const Vector2& other) { x -= other.x; y -= other.y; return *this; }
    friend constexpr Vector2 operator+(Vector2 a, const Vector2& b) { return a += b; }
    friend constexpr Vector2 operator-(Vector2 a, const Vector2& b) { return a -= b; }
    friend constexpr Vector2 operator*(const Vector2& v, float s) { return {v.x * s, v.y * s}; }
    friend constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }
    friend constexpr Vector2 operator/(const Vector2& v, float s) { return {v.x / s, v.y / s}; }
    // Compares exactly, with no tolerance: two results that differ in the last bit are unequal,
    // and a NaN component makes a vector unequal to itself.
    friend constexpr bool operator==(const Vector2&, const Vector2&) = default;
};

} // namespace Engine

/*
 * Stateless float constants and helpers for interpolation, tolerance tests and angles.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::Mathf {

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Epsilon = 1e-6f;

[[nodiscard]] constexpr float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
[[nodiscard]] constexpr float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }
[[nodiscard]] constexpr float LerpUnclamped(float from, float to, float t) { return from + (to - from) * t; }
[[nodiscard]] inline bool Approximately(float a, float b, float tolerance = 1e-5f) {
    return std::fabs(a - b) <= tolerance;
}
// Wraps an angle in degrees into [-180, 180).
[[nodiscard]] inline float WrapAngle(float degrees) {
    // fmod keeps the sign of its input, so a negative remainder gets a full turn added: 190 leaves
    // 10 and gives -170, while -190 leaves -10, becomes 350 and gives 170.
    const float wrapped = std::fmod(degrees + 180.0f, 360.0f);
    return (wrapped < 0.0f ? wrapped + 360.0f : wrapped) - 180.0f;
}

} // namespace Engine::Mathf

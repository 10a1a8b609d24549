#include "engine/tweens/MotionShapes.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
float OutQuad(float t) { return t * (2.0f - t); }

std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A float in [-1, 1] from 21 bits of a hash.
float Signed(std::uint64_t bits) { return static_cast<float>(bits & 0x1FFFFF) / static_cast<float>(0x1FFFFF) * 2.0f - 1.0f; }

// A direction drawn from the seed and the swing number: the same pair
// always gives the same direction, so a shake needs no stored waypoints.
Vector3 RandomDirection(std::uint32_t seed, int swing) {
    const std::uint64_t hash = Mix((static_cast<std::uint64_t>(seed) << 32) | static_cast<std::uint32_t>(swing));
    const Vector3 direction{Signed(hash), Signed(hash >> 21), Signed(hash >> 42)};
    const Vector3 unit = direction.Normalized();
    return unit == Vector3::Zero() ? Vector3::Up() : unit;
}

// Waypoint k of a shake; waypoints 0 and swings + 1 are the rest value.
Vector3 ShakeWaypoint(std::uint32_t seed, const Vector3& strength, int swings, float randomness, bool fadeOut, int k) {
    if (k <= 0 || k > swings) return Vector3::Zero();
    const Vector3 base = RandomDirection(seed, 0);
    const Vector3 alternating = (k % 2 == 1) ? base : -base;
    const float wander = std::clamp(randomness, 0.0f, 180.0f) / 180.0f;
    const Vector3 direction = Vector3::LerpUnclamped(alternating, RandomDirection(seed, k), wander).Normalized();
    const float size = fadeOut ? static_cast<float>(swings - k + 1) / static_cast<float>(swings) : 1.0f;
    return Vector3::Scale(direction == Vector3::Zero() ? alternating : direction, strength) * size;
}
} // namespace

int SwingCount(int vibrato, float duration) {
    const auto swings = static_cast<int>(static_cast<float>(vibrato) * duration);
    return std::max(2, swings);
}

Vector3 PunchOffset(const Vector3& punch, int swings, float elasticity, float t) {
    if (t <= 0.0f || t >= 1.0f) return Vector3::Zero();
    const float count = static_cast<float>(std::max(1, swings));
    const float firstPeak = 0.5f / count;
    // Full size up to the first peak, then shrinking linearly to nothing.
    const float size = t <= firstPeak ? 1.0f : (1.0f - t) / (1.0f - firstPeak);
    const float wave = std::sin(Mathf::Pi * count * t);
    const float backward = wave < 0.0f ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f;
    return punch * (size * wave * backward);
}

Vector3 ShakeOffset(std::uint32_t seed, const Vector3& strength, int swings, float randomness, bool fadeOut, float t) {
    if (t <= 0.0f || t >= 1.0f) return Vector3::Zero();
    // Straight moves between waypoints: rest, swings waypoints, rest again.
    const float position = t * static_cast<float>(swings + 1);
    const int segment = std::min(static_cast<int>(position), swings);
    const float within = position - static_cast<float>(segment);
    const Vector3 from = ShakeWaypoint(seed, strength, swings, randomness, fadeOut, segment);
    const Vector3 to = ShakeWaypoint(seed, strength, swings, randomness, fadeOut, segment + 1);
    return Vector3::LerpUnclamped(from, to, within);
}

Vector3 JumpPoint(const Vector3& start, const Vector3& end, Axis axis, float power, int jumps, float t) {
    Vector3 point = Vector3::LerpUnclamped(start, end, t);
    const int halves = 2 * std::max(1, jumps);
    const float position = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(halves);
    const int half = std::min(static_cast<int>(position), halves - 1);
    const float within = position - static_cast<float>(half);
    // Rising halves ease out to the top; falling halves play that backwards.
    const float arc = power * (half % 2 == 0 ? OutQuad(within) : OutQuad(1.0f - within));
    const float from = AxisComponent(start, axis);
    AxisComponent(point, axis) = from + (AxisComponent(end, axis) - from) * OutQuad(t) + arc;
    return point;
}

} // namespace Engine

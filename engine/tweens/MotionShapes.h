#pragma once

#include "engine/math/Vector3.h"
#include "engine/tweens/TweenTypes.h"

#include <cstdint>

namespace Engine {

// The closed-form motions behind punch, shake and jump tweens. Each is a
// pure function of the tween's eased progress t (0..1), so a tween holds
// only a few numbers and can be sent to any point in time.

// One component of a vector, by axis.
[[nodiscard]] inline float& AxisComponent(Vector3& v, Axis axis) {
    return axis == Axis::X ? v.x : (axis == Axis::Y ? v.y : v.z);
}
[[nodiscard]] inline float AxisComponent(const Vector3& v, Axis axis) {
    return axis == Axis::X ? v.x : (axis == Axis::Y ? v.y : v.z);
}

// Number of swings of a punch or shake: vibrato per second over the
// duration, at least two so that every punch bounces back once.
[[nodiscard]] int SwingCount(int vibrato, float duration);

// Offset of a punch from its rest value: out to the full punch in the
// first swing, then swinging back and forth with a linearly shrinking
// size, back at zero at t = 1. Elasticity (0..1) is how far the backward
// swings go past the rest value: 0 never, 1 as far as the forward ones.
[[nodiscard]] Vector3 PunchOffset(const Vector3& punch, int swings, float elasticity, float t);

// Offset of a shake from its rest value: a chain of swings whose
// directions alternate and, with randomness (0..180), wander from a plain
// back-and-forth, each scaled by strength per axis, shrinking towards the
// end when fadeOut is set and back at zero at t = 1. The same seed gives
// the same shake.
[[nodiscard]] Vector3 ShakeOffset(std::uint32_t seed, const Vector3& strength, int swings, float randomness,
                                  bool fadeOut, float t);

// Point of a jump from start to end: the two other axes move linearly,
// the jump axis eases out towards the end value and on top of that makes
// `jumps` arcs of height `power` (below the line for a negative power),
// each rising with an ease-out and falling back.
[[nodiscard]] Vector3 JumpPoint(const Vector3& start, const Vector3& end, Axis axis, float power, int jumps, float t);

} // namespace Engine

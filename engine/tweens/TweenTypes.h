#pragma once

#include "engine/tweens/InplaceFunction.h"

#include <cstddef>
#include <cstdint>

namespace Engine {

// How a tween with several loops plays each new loop.
enum class LoopType : std::uint8_t {
    Restart,      // every loop starts again from the start value
    Yoyo,         // every other loop plays backwards, towards the start value
    Incremental,  // every loop continues from where the last one ended
};

// How a rotation tween to Euler angles turns.
enum class RotateMode : std::uint8_t {
    Fast,           // the shortest way on every axis (at most 180 degrees)
    FastBeyond360,  // exactly by the difference, so 720 degrees makes two full turns
};

// One axis of a vector.
enum class Axis : std::uint8_t { X, Y, Z };

// Bytes of captures a tween callback, getter or setter may carry: six
// pointers' worth. Larger captures do not compile; capture a pointer to the
// state instead (a component's `this` is the usual capture).
inline constexpr std::size_t TweenCallableCapacity = 48;

// A callback without arguments (start, update, step complete, complete, kill).
using TweenCallback = InplaceFunction<void(), TweenCallableCapacity>;

} // namespace Engine

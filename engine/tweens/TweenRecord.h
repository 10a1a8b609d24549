#pragma once

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/tweens/Ease.h"
#include "engine/tweens/TweenId.h"
#include "engine/tweens/TweenTypes.h"

#include <cstdint>
#include <limits>

namespace Engine::Detail {

// Marks "no record" in slot links.
inline constexpr std::uint32_t NoSlot = std::numeric_limits<std::uint32_t>::max();

// Frame steps are floats: a sum of them lands a hair before or after a
// loop's end. Within this many loops of it, the end counts as reached.
inline constexpr double LoopSnap = 1e-5;
inline constexpr auto LoopSnapFloat = static_cast<float>(LoopSnap);

// What a tween changes and how it reads and writes it.
enum class TweenKind : std::uint8_t {
    Float,                    // getter and setter of a float
    Vector,                   // getter and setter of a Vector3
    Color,                    // getter and setter of a Color
    Alpha,                    // the alpha of a Color getter and setter
    Position,                 // world position
    LocalPosition,
    PositionAxis,             // one axis of the world position
    LocalPositionAxis,
    Scale,                    // local scale
    ScaleAxis,
    Rotation,                 // world rotation by Euler angles
    LocalRotation,
    RotationQuaternion,       // world rotation, the shortest way to a quaternion
    LocalRotationQuaternion,
    Path,                     // world position along a Catmull-Rom path
    LocalPath,
    PunchPosition,            // local position, local scale and local rotation
    PunchScale,
    PunchRotation,
    ShakePosition,
    ShakeScale,
    ShakeRotation,
    Jump,                     // world or local position with arcs
    LocalJump,
    Sequence,                 // a timeline of nested records
    Callback,                 // a point on a sequence's timeline that calls back
};

// Bits of TweenRecord::flags.
namespace TweenFlag {
enum : std::uint32_t {
    Alive = 1u << 0,          // allocated and not killed
    Playing = 1u << 1,
    Pending = 1u << 2,        // created, not yet in the ticked list
    Nested = 1u << 3,         // owned by a sequence
    Captured = 1u << 4,       // start values read
    StartFired = 1u << 5,     // the playhead is past the start
    CompleteFired = 1u << 6,  // the playhead is at the end
    Unscaled = 1u << 7,
    AutoKill = 1u << 8,
    Relative = 1u << 9,
    UsesCurve = 1u << 10,
    ShortestRotation = 1u << 11,
    ClosedPath = 1u << 12,
    FadeOut = 1u << 13,
    HasStart = 1u << 14,
    HasUpdate = 1u << 15,
    HasStepComplete = 1u << 16,
    HasComplete = 1u << 17,
    HasKill = 1u << 18,
    InLane = 1u << 19,        // advanced by a float lane; its clock and total live there
};
} // namespace TweenFlag

// Reads the tweened value into out[0..3] and writes it from in[0..3]; the
// shortcuts wrap the typed getters and setters of their callers.
using ValueGetter = InplaceFunction<void(float*), TweenCallableCapacity>;
using ValueSetter = InplaceFunction<void(const float*), TweenCallableCapacity>;

// The part of a tween the general path reads every frame, three cache
// lines: timing and start value first, the end value and bookkeeping next,
// the setter last. Running float tweens in the middle of a loop are not
// read here every frame: a float lane (FloatLanes.h) packs what they need.
struct alignas(64) TweenRecord {
    // First cache line.
    double total = 0.0;           // seconds played, delay included; negative before its place in a sequence
    float loopTime = 0.0f;        // seconds into the loop being played
    float duration = 0.0f;        // of one loop
    float inverseDuration = 0.0f; // 0 for an instant record
    std::int32_t completedLoops = 0;
    ObjectId target;              // its destruction kills the tween silently
    std::uint32_t flags = 0;
    TweenKind kind = TweenKind::Float;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    Axis axis = Axis::X;          // axis tweens and jumps
    float from[4]{};              // start value (start rotation of punch, shake and quaternion tweens)
    float change[4]{};            // end minus start (its first float still on the first line)

    // Second cache line.
    float to[4]{};                // target as given (punch: the punch, shake: the strength)
    float delay = 0.0f;
    std::int32_t loops = 1;       // -1: endless
    std::uint32_t generation = 1; // changes whenever the slot is released
    std::uint32_t playId = 0;     // changes whenever the record is moved the long way, killed or restarted
    float amount = 0.0f;          // jump power, punch elasticity, shake randomness
    std::uint32_t swings = 0;     // punch and shake swings, jumps
    std::uint32_t seed = 0;       // shake
    std::uint32_t laneEntry = NoSlot; // with InLane: the position in its lane
    std::uint8_t lane = 0;        // with InLane: which lane

    // Third cache line.
    ValueSetter setter;
    std::uint32_t path = NoSlot;  // index in the path store
    std::uint32_t curve = NoSlot; // index in the curve store

    void SetDuration(float seconds) noexcept {
        duration = seconds > 0.0f ? seconds : 0.0f;
        inverseDuration = duration > 0.0f ? 1.0f / duration : 0.0f;
    }
    // Seconds the record takes on a sequence's timeline, delay and loops included.
    [[nodiscard]] float Span() const noexcept {
        return delay + duration * static_cast<float>(loops > 0 ? loops : 1);
    }
};
static_assert(sizeof(TweenRecord) == 192, "a tween record spans three cache lines");

// The part of a tween only read on events: getter, callbacks, id, sequence links.
struct TweenExtras {
    ValueGetter getter;
    TweenCallback onStart;
    TweenCallback onUpdate;
    TweenCallback onStepComplete;
    TweenCallback onComplete;
    TweenCallback onKill;
    std::uint64_t idValue = 0;
    TweenId::Kind idKind = TweenId::Kind::None;
    std::uint32_t parent = NoSlot;
    std::uint32_t firstChild = NoSlot;
    std::uint32_t lastChild = NoSlot;
    std::uint32_t next = NoSlot;
    std::uint32_t previous = NoSlot;
    float sequenceStart = 0.0f;   // where this record starts on its parent's timeline
    float sequenceTime = 0.0f;    // a sequence: the timeline time last applied
    float lastInsert = 0.0f;      // a sequence: start of the tween added last, for Join
    std::int32_t appliedLoop = -1;
    // A float tween on a plain float: its address, which a float lane
    // writes directly instead of calling the setter.
    float* value = nullptr;
};

} // namespace Engine::Detail

/*
 * Offers free functions that start tweens and control them in bulk, all going through the current
 * world's TweenSystem. A transform shortcut has Make create a record, then a helper for its family
 * of kinds stores the target and settings in it, and the caller gets a handle. No start value is
 * read here; that happens when the record is captured, so settings made on the handle before then
 * still count. Without a world, building functions return empty handles and the bulk operations
 * report zero, false or nothing.
 */
#include "engine/tweens/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/tweens/MotionShapes.h"

#include <algorithm>

namespace Engine {

namespace TweenFlag = Detail::TweenFlag;
using Detail::TweenKind;
using Detail::TweenRecord;

namespace {
// A new transform tween and its record, for the shortcut to fill in.
struct Made {
    Tween tween;
    TweenSystem* system = nullptr;
    std::uint32_t slot = 0;
    // Points into the system's pool and is null exactly when there was no system, so helpers test
    // it before they write.
    TweenRecord* record = nullptr;
};

Made Make(TweenKind kind, Transform& transform, float duration) {
    TweenSystem* system = TweenSystem::Current();
    // An empty Made carries an empty Tween, which the shortcuts pass on to their caller.
    if (system == nullptr) return {};
    // The target is the GameObject's id, not the Transform's address: playback resolves it at each
    // use and so notices when the object is gone. It is also what lets Kill and Complete find the
    // tween by its object.
    const Detail::TweenRef ref = system->Create(kind, duration, transform.GetGameObject().Id());
    return {Tween(system, ref), system, ref.slot, &system->Record(ref.slot)};
}

void StoreVector(float* out, const Vector3& v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

Tween VectorTween(TweenKind kind, Transform& transform, const Vector3& to, float duration) {
    const Made made = Make(kind, transform, duration);
    // The vector is stored as given. Whether it is an end value or a difference is decided at
    // capture by the Relative flag.
    if (made.record != nullptr) StoreVector(made.record->to, to);
    return made.tween;
}

Tween AxisTween(TweenKind kind, Axis axis, Transform& transform, float to, float duration) {
    const Made made = Make(kind, transform, duration);
    if (made.record == nullptr) return made.tween;
    // The number goes into element 0 for every axis, as capture and apply expect: MoveZ to 5
    // stores to[0] = 5 with axis Z.
    made.record->to[0] = to;
    made.record->axis = axis;
    return made.tween;
}

Tween EulerTween(TweenKind kind, Transform& transform, const Vector3& to, float duration, RotateMode mode) {
    const Made made = Make(kind, transform, duration);
    if (made.record == nullptr) return made.tween;
    StoreVector(made.record->to, to);
    // FastBeyond360 leaves the flag clear, so the difference is not wrapped and a turn from 0 to
    // 720 keeps its change of 720.
    if (mode == RotateMode::Fast) made.record->flags |= TweenFlag::ShortestRotation;
    return made.tween;
}

Tween QuaternionTween(TweenKind kind, Transform& transform, const Quaternion& to, float duration) {
    const Made made = Make(kind, transform, duration);
    if (made.record == nullptr) return made.tween;
    // Slerp interpolates between unit rotations, so any length in the caller's quaternion is
    // removed first. The order x, y, z, w must match the one used when the record is read back.
    const Quaternion unit = to.Normalized();
    made.record->to[0] = unit.x;
    made.record->to[1] = unit.y;
    made.record->to[2] = unit.z;
    made.record->to[3] = unit.w;
    return made.tween;
}

// Punches and shakes: `amount` is the elasticity or the randomness.
Made SwingTween(TweenKind kind, Transform& transform, const Vector3& size, float duration, int vibrato, float amount) {
    const Made made = Make(kind, transform, duration);
    if (made.record == nullptr) return made;
    StoreVector(made.record->to, size);
    // The number of swings is settled now, from the vibrato and the duration given here.
    made.record->swings = static_cast<std::uint32_t>(SwingCount(vibrato, duration));
    made.record->amount = amount;
    // The whole Made is returned, not just the tween, so that ShakeTween can still set its flag on
    // the record.
    return made;
}

Tween ShakeTween(TweenKind kind, Transform& transform, float duration, const Vector3& strength, int vibrato,
                 float randomness, bool fadeOut) {
    const Made made = SwingTween(kind, transform, strength, duration, vibrato, randomness);
    // Only the shake kinds read FadeOut; punches ignore it.
    if (made.record != nullptr && fadeOut) made.record->flags |= TweenFlag::FadeOut;
    return made.tween;
}

Tween JumpTween(TweenKind kind, Transform& transform, const Vector3& end, float power, int jumps, float duration, Axis axis) {
    const Made made = Make(kind, transform, duration);
    if (made.record == nullptr) return made.tween;
    StoreVector(made.record->to, end);
    made.record->amount = power;
    // At least one jump is made: 0 or -3 both become 1. The clamp has to come before the cast,
    // which would turn a negative count into a huge unsigned one.
    made.record->swings = static_cast<std::uint32_t>(std::max(1, jumps));
    made.record->axis = axis;
    return made.tween;
}

Tween PathTween(TweenKind kind, Transform& transform, std::span<const Vector3> waypoints, float duration, bool closed) {
    const Made made = Make(kind, transform, duration);
    // PathOf acquires the path on this first use and ties it to the record's slot. The waypoints
    // are handed over during the call, while the caller's span is still valid; the starting point
    // is added only at capture.
    if (made.record != nullptr) made.system->PathOf(made.slot).Build(waypoints, closed);
    return made.tween;
}

Vector3 Uniform(float size) { return {size, size, size}; }
} // namespace

namespace Detail {
Tween MakeValueTween(TweenKind kind, ValueGetter&& getter, ValueSetter&& setter, const float* to, float duration,
                     float* value) {
    TweenSystem* system = TweenSystem::Current();
    if (system == nullptr) return {};
    // The null target marks the tween as bound to nothing, so ApplyValue writes without checking
    // that any object is alive.
    const TweenRef ref = system->Create(kind, duration, ObjectId{});
    TweenRecord& record = system->Record(ref.slot);
    // Four floats are read whatever the kind, so to must point to at least four, with unused ones
    // filled in.
    std::copy(to, to + 4, record.to);
    record.setter = std::move(setter);
    system->Extras(ref.slot).getter = std::move(getter);
    // The address of a plain float lets a lane write it without the setter. It is nullptr when the
    // value can only be reached through the callables.
    system->Extras(ref.slot).value = value;
    return {system, ref};
}
} // namespace Detail

namespace Tweens {

// Move drives all three components, while the single-axis forms leave the other two as they find
// them, so MoveX and MoveY can run on one transform at once.
Tween Move(Transform& transform, const Vector3& to, float duration) { return VectorTween(TweenKind::Position, transform, to, duration); }
Tween MoveX(Transform& transform, float to, float duration) { return AxisTween(TweenKind::PositionAxis, Axis::X, transform, to, duration); }
Tween MoveY(Transform& transform, float to, float duration) { return AxisTween(TweenKind::PositionAxis, Axis::Y, transform, to, duration); }
Tween MoveZ(Transform& transform, float to, float duration) { return AxisTween(TweenKind::PositionAxis, Axis::Z, transform, to, duration); }

// The local forms differ only in the kind, which makes both capture and apply use the position
// relative to the parent.
Tween LocalMove(Transform& transform, const Vector3& to, float duration) {
    return VectorTween(TweenKind::LocalPosition, transform, to, duration);
}
Tween LocalMoveX(Transform& transform, float to, float duration) {
    return AxisTween(TweenKind::LocalPositionAxis, Axis::X, transform, to, duration);
}
Tween LocalMoveY(Transform& transform, float to, float duration) {
    return AxisTween(TweenKind::LocalPositionAxis, Axis::Y, transform, to, duration);
}
Tween LocalMoveZ(Transform& transform, float to, float duration) {
    return AxisTween(TweenKind::LocalPositionAxis, Axis::Z, transform, to, duration);
}

Tween Rotate(Transform& transform, const Vector3& to, float duration, RotateMode mode) {
    return EulerTween(TweenKind::Rotation, transform, to, duration, mode);
}
Tween LocalRotate(Transform& transform, const Vector3& to, float duration, RotateMode mode) {
    return EulerTween(TweenKind::LocalRotation, transform, to, duration, mode);
}
// There is no RotateMode here: two quaternions say nothing about full turns, so a turn beyond 360
// degrees needs the Euler overload.
Tween Rotate(Transform& transform, const Quaternion& to, float duration) {
    return QuaternionTween(TweenKind::RotationQuaternion, transform, to, duration);
}
Tween LocalRotate(Transform& transform, const Quaternion& to, float duration) {
    return QuaternionTween(TweenKind::LocalRotationQuaternion, transform, to, duration);
}

Tween Scale(Transform& transform, const Vector3& to, float duration) { return VectorTween(TweenKind::Scale, transform, to, duration); }
// One number is spread over all three axes, so a transform scaled unevenly ends up even.
Tween Scale(Transform& transform, float to, float duration) { return VectorTween(TweenKind::Scale, transform, Uniform(to), duration); }
Tween ScaleX(Transform& transform, float to, float duration) { return AxisTween(TweenKind::ScaleAxis, Axis::X, transform, to, duration); }
Tween ScaleY(Transform& transform, float to, float duration) { return AxisTween(TweenKind::ScaleAxis, Axis::Y, transform, to, duration); }
Tween ScaleZ(Transform& transform, float to, float duration) { return AxisTween(TweenKind::ScaleAxis, Axis::Z, transform, to, duration); }

// The punch vector is the size of a swing around the value found at the start, not a place to go.
// HasEndValue is therefore false for the punch kinds, as it is for shakes.
Tween PunchPosition(Transform& transform, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return SwingTween(TweenKind::PunchPosition, transform, punch, duration, vibrato, elasticity).tween;
}
Tween PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return SwingTween(TweenKind::PunchScale, transform, punch, duration, vibrato, elasticity).tween;
}
Tween PunchRotation(Transform& transform, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return SwingTween(TweenKind::PunchRotation, transform, punch, duration, vibrato, elasticity).tween;
}

Tween ShakePosition(Transform& transform, float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeTween(TweenKind::ShakePosition, transform, duration, strength, vibrato, randomness, fadeOut);
}
// A single strength shakes all three axes equally; use the vector overload with a zero component
// to hold one still.
Tween ShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeTween(TweenKind::ShakePosition, transform, duration, Uniform(strength), vibrato, randomness, fadeOut);
}
Tween ShakeScale(Transform& transform, float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeTween(TweenKind::ShakeScale, transform, duration, strength, vibrato, randomness, fadeOut);
}
Tween ShakeScale(Transform& transform, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeTween(TweenKind::ShakeScale, transform, duration, Uniform(strength), vibrato, randomness, fadeOut);
}
// The strength is in Euler angles, since ApplySwing turns the offset into a rotation before
// combining it with the rest rotation.
Tween ShakeRotation(Transform& transform, float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeTween(TweenKind::ShakeRotation, transform, duration, strength, vibrato, randomness, fadeOut);
}
Tween ShakeRotation(Transform& transform, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeTween(TweenKind::ShakeRotation, transform, duration, Uniform(strength), vibrato, randomness, fadeOut);
}

Tween Jump(Transform& transform, const Vector3& end, float power, int jumps, float duration, Axis axis) {
    return JumpTween(TweenKind::Jump, transform, end, power, jumps, duration, axis);
}
Tween LocalJump(Transform& transform, const Vector3& end, float power, int jumps, float duration, Axis axis) {
    return JumpTween(TweenKind::LocalJump, transform, end, power, jumps, duration, axis);
}

Tween Path(Transform& transform, std::span<const Vector3> waypoints, float duration, bool closed) {
    return PathTween(TweenKind::Path, transform, waypoints, duration, closed);
}
// This overload lets callers write the waypoints in braces. The array behind the list lives until
// the caller's full expression ends, so the span stays valid throughout the call.
Tween Path(Transform& transform, std::initializer_list<Vector3> waypoints, float duration, bool closed) {
    return PathTween(TweenKind::Path, transform, std::span<const Vector3>(waypoints.begin(), waypoints.size()), duration, closed);
}
Tween LocalPath(Transform& transform, std::span<const Vector3> waypoints, float duration, bool closed) {
    return PathTween(TweenKind::LocalPath, transform, waypoints, duration, closed);
}
Tween LocalPath(Transform& transform, std::initializer_list<Vector3> waypoints, float duration, bool closed) {
    return PathTween(TweenKind::LocalPath, transform, std::span<const Vector3>(waypoints.begin(), waypoints.size()), duration,
                     closed);
}

Tween To(float& value, float to, float duration) {
    // Only the address is kept, so the float must outlive the tween. With no target set, nothing
    // can tell that its owner is gone; kill the tween first or set the owner as its target.
    float* const address = &value;
    // Padded to four because MakeValueTween always copies four floats; a Float tween uses just the
    // first.
    const float target[4]{to, 0.0f, 0.0f, 0.0f};
    // The getter and setter serve the general path (start, loop ends, Complete); a lane writes the address.
    return Detail::MakeValueTween(
        TweenKind::Float, [address](float* out) { out[0] = *address; }, [address](const float* in) { *address = in[0]; },
        target, duration, address);
}

// The return type is qualified because inside this namespace the plain name means this function.
// The record starts with zero duration and no target, and is filled through the handle in the same
// frame.
Engine::Sequence Sequence() {
    TweenSystem* system = TweenSystem::Current();
    if (system == nullptr) return {};
    return {system, system->Create(TweenKind::Sequence, 0.0f, ObjectId{})};
}

int Complete(const TweenId& idOrTarget) {
    TweenSystem* system = TweenSystem::Current();
    // The count is of top-level tweens reached, so 0 can mean either no match or no world.
    return system != nullptr ? system->Complete(idOrTarget) : 0;
}

int Kill(const TweenId& idOrTarget, bool complete) {
    TweenSystem* system = TweenSystem::Current();
    // The complete argument is handed on to choose whether the tweens are completed as part of the
    // kill.
    return system != nullptr ? system->Kill(idOrTarget, complete) : 0;
}

bool IsTweening(const TweenId& idOrTarget) {
    TweenSystem* system = TweenSystem::Current();
    // The null test comes first, so without a world the answer is simply false.
    return system != nullptr && system->IsTweening(idOrTarget);
}

int CompleteAll() {
    TweenSystem* system = TweenSystem::Current();
    return system != nullptr ? system->CompleteAll() : 0;
}

int KillAll(bool complete) {
    TweenSystem* system = TweenSystem::Current();
    return system != nullptr ? system->KillAll(complete) : 0;
}

void Clear() {
    // Unlike KillAll, this runs no callbacks, so code waiting for a kill callback hears nothing.
    if (TweenSystem* system = TweenSystem::Current()) system->Clear();
}

std::size_t ActiveCount() {
    // Even a plain query goes through Current, which makes the system on first use and writes an
    // error line when there is no world.
    const TweenSystem* system = TweenSystem::Current();
    return system != nullptr ? system->ActiveCount() : 0;
}

std::size_t PlayingCount() {
    const TweenSystem* system = TweenSystem::Current();
    // Paused tweens and those kept after completing are left out here, so this can be lower than
    // ActiveCount.
    return system != nullptr ? system->PlayingCount() : 0;
}

} // namespace Tweens

} // namespace Engine

#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tweens/Tween.h"

#include <cstddef>
#include <initializer_list>
#include <span>
#include <type_traits>
#include <utility>

namespace Engine {

class Transform;

namespace Detail {
// How a tweened value type is laid out in a record's four floats.
template <class T>
struct TweenValueLayout;

template <>
struct TweenValueLayout<float> {
    static constexpr TweenKind kind = TweenKind::Float;
    static void Store(float* out, float value) { out[0] = value; }
    static float Load(const float* in) { return in[0]; }
};

template <>
struct TweenValueLayout<Vector3> {
    static constexpr TweenKind kind = TweenKind::Vector;
    static void Store(float* out, const Vector3& value) {
        out[0] = value.x;
        out[1] = value.y;
        out[2] = value.z;
    }
    static Vector3 Load(const float* in) { return {in[0], in[1], in[2]}; }
};

template <>
struct TweenValueLayout<Engine::Color> {
    static constexpr TweenKind kind = TweenKind::Color;
    static void Store(float* out, const Engine::Color& value) {
        out[0] = value.r;
        out[1] = value.g;
        out[2] = value.b;
        out[3] = value.a;
    }
    static Engine::Color Load(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

// Makes a getter-and-setter tween in the current world; `value`, for a
// float tween on a plain float, is its address.
Tween MakeValueTween(TweenKind kind, ValueGetter&& getter, ValueSetter&& setter, const float* to, float duration,
                     float* value = nullptr);

template <class T, class Getter, class Setter>
Tween ValueTween(TweenKind kind, Getter&& getter, Setter&& setter, const float* to, float duration) {
    // One indirect call per frame: the typed setter is inlined into the stored wrapper.
    ValueGetter read([get = std::forward<Getter>(getter)](float* out) mutable { TweenValueLayout<T>::Store(out, get()); });
    ValueSetter write([set = std::forward<Setter>(setter)](const float* in) mutable { set(TweenValueLayout<T>::Load(in)); });
    return MakeValueTween(kind, std::move(read), std::move(write), to, duration);
}
} // namespace Detail

// The shortcuts that make tweens in the current world. Every tween starts
// at once: made before the frame's tween step it advances in it, made
// during the step it first advances next frame. Start values are read when
// the delay is over. Transform tweens target the transform's object, whose
// destruction kills them silently; getter-and-setter tweens target nothing
// unless SetTarget names what their callables touch. Incremental loops add
// up for value, move, scale, Euler rotation and jump tweens; paths, punches,
// shakes and quaternion rotations restart instead.
namespace Tweens {

// World position, whole or one axis.
Tween Move(Transform& transform, const Vector3& to, float duration);
Tween MoveX(Transform& transform, float to, float duration);
Tween MoveY(Transform& transform, float to, float duration);
Tween MoveZ(Transform& transform, float to, float duration);
// Local position, whole or one axis.
Tween LocalMove(Transform& transform, const Vector3& to, float duration);
Tween LocalMoveX(Transform& transform, float to, float duration);
Tween LocalMoveY(Transform& transform, float to, float duration);
Tween LocalMoveZ(Transform& transform, float to, float duration);

// World or local rotation to Euler angles in degrees, interpolated per axis.
Tween Rotate(Transform& transform, const Vector3& to, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& transform, const Vector3& to, float duration, RotateMode mode = RotateMode::Fast);
// World or local rotation to a quaternion, the shortest way (relative: the start times `to`).
Tween Rotate(Transform& transform, const Quaternion& to, float duration);
Tween LocalRotate(Transform& transform, const Quaternion& to, float duration);

// Local scale, whole, uniform or one axis.
Tween Scale(Transform& transform, const Vector3& to, float duration);
Tween Scale(Transform& transform, float to, float duration);
Tween ScaleX(Transform& transform, float to, float duration);
Tween ScaleY(Transform& transform, float to, float duration);
Tween ScaleZ(Transform& transform, float to, float duration);

// Punches of local position, scale or rotation (Euler degrees) away from
// the rest value and back, vibrato swings per second, elasticity 0..1.
Tween PunchPosition(Transform& transform, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween PunchRotation(Transform& transform, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);

// Shakes of local position, scale or rotation (Euler degrees) around the
// rest value, drawn from the world's random numbers, ending at rest.
Tween ShakePosition(Transform& transform, float duration, const Vector3& strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakeScale(Transform& transform, float duration, const Vector3& strength, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true);
Tween ShakeScale(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true);
Tween ShakeRotation(Transform& transform, float duration, const Vector3& strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakeRotation(Transform& transform, float duration, float strength = 90.0f, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);

// Jumps to a world or local end point in `jumps` arcs of height `power`
// along an axis (up by default; a negative power arcs the other way).
// One tween: its ease shapes the whole jump's time line.
Tween Jump(Transform& transform, const Vector3& end, float power, int jumps, float duration, Axis axis = Axis::Y);
Tween LocalJump(Transform& transform, const Vector3& end, float power, int jumps, float duration, Axis axis = Axis::Y);

// Moves through waypoints (world or local) on a Catmull-Rom curve at an
// even speed, starting from where the object is; closed paths come back.
Tween Path(Transform& transform, std::span<const Vector3> waypoints, float duration, bool closed = false);
Tween Path(Transform& transform, std::initializer_list<Vector3> waypoints, float duration, bool closed = false);
Tween LocalPath(Transform& transform, std::span<const Vector3> waypoints, float duration, bool closed = false);
Tween LocalPath(Transform& transform, std::initializer_list<Vector3> waypoints, float duration, bool closed = false);

// Any float or Vector3 through a getter and a setter. The getter is asked
// once, for the start value; the setter every frame.
template <class Getter, class Setter>
Tween To(Getter&& getter, Setter&& setter, std::decay_t<std::invoke_result_t<Getter&>> to, float duration) {
    using Value = std::decay_t<std::invoke_result_t<Getter&>>;
    static_assert(std::is_same_v<Value, float> || std::is_same_v<Value, Vector3>, "To() tweens a float or a Vector3");
    float target[4]{};
    Detail::TweenValueLayout<Value>::Store(target, to);
    return Detail::ValueTween<Value>(Detail::TweenValueLayout<Value>::kind, std::forward<Getter>(getter),
                                     std::forward<Setter>(setter), target, duration);
}

// A plain float, read once for the start value and written every frame
// through its address: the cheapest tween there is. The float must outlive
// the tween; SetTarget to the object that owns it ends the tween with it.
Tween To(float& value, float to, float duration);

// A colour through a getter and a setter (images, texts, materials).
template <class Getter, class Setter>
Tween Color(Getter&& getter, Setter&& setter, const Engine::Color& to, float duration) {
    float target[4]{};
    Detail::TweenValueLayout<Engine::Color>::Store(target, to);
    return Detail::ValueTween<Engine::Color>(Detail::TweenKind::Color, std::forward<Getter>(getter),
                                             std::forward<Setter>(setter), target, duration);
}

// Only the alpha of a colour through a getter and a setter; the getter is
// read every frame, so a colour tween running alongside keeps its hue.
template <class Getter, class Setter>
Tween Fade(Getter&& getter, Setter&& setter, float toAlpha, float duration) {
    const float target[4]{toAlpha, 0.0f, 0.0f, 0.0f};
    return Detail::ValueTween<Engine::Color>(Detail::TweenKind::Alpha, std::forward<Getter>(getter),
                                             std::forward<Setter>(setter), target, duration);
}

// An empty sequence to fill with Append, Join, Insert and callbacks.
Engine::Sequence Sequence();

// Completes every top-level tween with this id or this object as id or
// target: end values, completion callbacks, then auto-kill. Endless tweens
// cannot complete. Returns how many completed.
int Complete(const TweenId& idOrTarget);
// Kills them (completing them first when asked). Returns how many.
int Kill(const TweenId& idOrTarget, bool complete = false);
// True while such a tween is alive and not complete.
[[nodiscard]] bool IsTweening(const TweenId& idOrTarget);
int CompleteAll();
int KillAll(bool complete = false);
// Kills every tween without callbacks, as a scene change does after CompleteAll.
void Clear();
[[nodiscard]] std::size_t ActiveCount();
[[nodiscard]] std::size_t PlayingCount();

} // namespace Tweens

} // namespace Engine

/*
 * Moves tween values between a record and what it drives. CaptureStart reads the present value
 * into from and derives change from to; ApplyValue later writes from plus change times the loop
 * progress, either through the record's setter or onto the target's transform. Capture therefore
 * has to come before the first apply, and ReverseForFrom works on a record already captured.
 * Quaternion turns, paths, punches and shakes leave change aside and work from the eased progress
 * directly. A target that no longer resolves makes a transform capture fail and an apply do
 * nothing.
 */
#include "engine/tweens/TweenValues.h"

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/tweens/MotionShapes.h"

namespace Engine::Detail {

namespace {
Vector3 LoadVector(const float* values) { return {values[0], values[1], values[2]}; }

void StoreVector(float* values, const Vector3& v) {
    values[0] = v.x;
    values[1] = v.y;
    values[2] = v.z;
}

Quaternion LoadQuaternion(const float* values) { return {values[0], values[1], values[2], values[3]}; }

void StoreQuaternion(float* values, const Quaternion& q) {
    values[0] = q.x;
    values[1] = q.y;
    values[2] = q.z;
    values[3] = q.w;
}

// How many of from/to/change a kind uses.
int ValueCount(TweenKind kind) noexcept {
    // One-value kinds keep their number in element 0, whichever axis or channel it belongs to. The
    // default of 3 also takes in quaternion, path and swing kinds, whose change is computed but
    // has no effect on what is written.
    switch (kind) {
    case TweenKind::Float:
    case TweenKind::Alpha:
    case TweenKind::PositionAxis:
    case TweenKind::LocalPositionAxis:
    case TweenKind::ScaleAxis: return 1;
    case TweenKind::Color: return 4;
    default: return 3;
    }
}

bool IsEuler(TweenKind kind) noexcept { return kind == TweenKind::Rotation || kind == TweenKind::LocalRotation; }

// The vector with one axis replaced: axis tweens leave the others to other tweens.
Vector3 WithAxis(Vector3 v, Axis axis, float value) {
    AxisComponent(v, axis) = value;
    return v;
}

// The cast is unchecked, so a record of a transform kind must hold the id of a GameObject. A
// target that is gone gives nullptr, which callers have to test.
Transform* TargetTransform(const TweenRecord& record) {
    Object* object = Object::Resolve(record.target);
    return object != nullptr ? &static_cast<GameObject*>(object)->GetTransform() : nullptr;
}

void ComputeChange(TweenRecord& record) {
    // With Relative set, to already holds the difference and is taken as it is.
    const bool relative = (record.flags & TweenFlag::Relative) != 0;
    const bool shortest = IsEuler(record.kind) && (record.flags & TweenFlag::ShortestRotation) != 0;
    for (int i = 0; i < ValueCount(record.kind); ++i) {
        const float change = relative ? record.to[i] : record.to[i] - record.from[i];
        // From 350 to 10 degrees the plain difference is -340; the shortest way wraps it to 20. A
        // relative turn is not wrapped, so a turn by 270 stays 270.
        record.change[i] = shortest && !relative ? Mathf::WrapAngle(change) : change;
    }
}

// Reads the start of the kinds that move a transform; false for the others.
bool CaptureTransform(TweenRecord& record, const Transform& transform, SlotStore<CatmullRomPath>& paths, Random& random) {
    // A shake's seed comes from the world's generator, so that a seeded game shakes the same every run.
    if (record.kind == TweenKind::ShakePosition || record.kind == TweenKind::ShakeScale || record.kind == TweenKind::ShakeRotation) {
        record.seed = random.NextUInt();
    }
    switch (record.kind) {
    case TweenKind::Position:
    case TweenKind::Jump: StoreVector(record.from, transform.Position()); return true;
    case TweenKind::LocalPosition:
    case TweenKind::LocalJump:
    // Punches and shakes rest on local values, the same space ApplySwing writes back to.
    case TweenKind::PunchPosition:
    case TweenKind::ShakePosition: StoreVector(record.from, transform.LocalPosition()); return true;
    // Axis kinds store their start in from[0] for X, Y and Z alike; record.axis alone says which
    // component it is.
    case TweenKind::PositionAxis: record.from[0] = AxisComponent(transform.Position(), record.axis); return true;
    case TweenKind::LocalPositionAxis: record.from[0] = AxisComponent(transform.LocalPosition(), record.axis); return true;
    case TweenKind::Scale:
    case TweenKind::PunchScale:
    case TweenKind::ShakeScale: StoreVector(record.from, transform.LocalScale()); return true;
    case TweenKind::ScaleAxis: record.from[0] = AxisComponent(transform.LocalScale(), record.axis); return true;
    case TweenKind::Rotation: StoreVector(record.from, transform.EulerAngles()); return true;
    case TweenKind::LocalRotation: StoreVector(record.from, transform.LocalEulerAngles()); return true;
    case TweenKind::RotationQuaternion:
    case TweenKind::LocalRotationQuaternion:
        StoreQuaternion(record.from, record.kind == TweenKind::RotationQuaternion ? transform.Rotation() : transform.LocalRotation());
        // A relative turn becomes an absolute end here, because Slerp needs both ends as
        // rotations. This rewrites to, so capturing the same record a second time would add the
        // turn again.
        if ((record.flags & TweenFlag::Relative) != 0) StoreQuaternion(record.to, LoadQuaternion(record.from) * LoadQuaternion(record.to));
        return true;
    case TweenKind::PunchRotation:
    case TweenKind::ShakeRotation: StoreQuaternion(record.from, transform.LocalRotation()); return true;
    case TweenKind::Path:
    case TweenKind::LocalPath: {
        const Vector3 start = record.kind == TweenKind::Path ? transform.Position() : transform.LocalPosition();
        CatmullRomPath& path = paths[record.path];
        // Relative waypoints are shifted by the start before StartFrom receives that start, which
        // is already an absolute position and must not be shifted too. Offset changes the stored
        // path, so it too may run only once per record.
        if ((record.flags & TweenFlag::Relative) != 0) path.Offset(start);
        path.StartFrom(start);
        return true;
    }
    default: return false;
    }
}

// Punches and shakes: an offset from the rest value of position, scale or rotation.
void ApplySwing(const TweenRecord& record, Transform& transform, float eased) {
    // For these kinds to holds the size of the swing, not an end value. The offset is always added
    // to the captured rest value rather than the current one, so steps do not pile up. No loop
    // count arrives here either, so incremental loops swing around the same rest value.
    const Vector3 size = LoadVector(record.to);
    const auto swings = static_cast<int>(record.swings);
    const bool punch = record.kind == TweenKind::PunchPosition || record.kind == TweenKind::PunchScale ||
                       record.kind == TweenKind::PunchRotation;
    const Vector3 offset = punch ? PunchOffset(size, swings, record.amount, eased)
                                 : ShakeOffset(record.seed, size, swings, record.amount,
                                               (record.flags & TweenFlag::FadeOut) != 0, eased);
    switch (record.kind) {
    case TweenKind::PunchPosition:
    case TweenKind::ShakePosition: transform.SetLocalPosition(LoadVector(record.from) + offset); return;
    case TweenKind::PunchScale:
    case TweenKind::ShakeScale: transform.SetLocalScale(LoadVector(record.from) + offset); return;
    // Rotations are combined by multiplying, not by adding components; the offset is read as Euler
    // angles and stands to the right of the rest rotation.
    default: transform.SetLocalRotation(LoadQuaternion(record.from) * Quaternion::Euler(offset)); return;
    }
}

// `value` is where the straight line from start to end is now.
void ApplyJump(const TweenRecord& record, Transform& transform, float eased, const Vector3& value) {
    // With from 0, change 10, one loop played and eased 0.5, value is 15, so this loop starts at
    // 15 - 5 = 10 and ends at 20.
    const Vector3 change = LoadVector(record.change);
    // The loop's own start: incremental loops begin where the last one ended.
    const Vector3 start = value - change * eased;
    const Vector3 point = JumpPoint(start, start + change, record.axis, record.amount, static_cast<int>(record.swings), eased);
    if (record.kind == TweenKind::Jump) {
        transform.SetPosition(point);
    } else {
        transform.SetLocalPosition(point);
    }
}

void ApplyTransform(const TweenRecord& record, Transform& transform, const SlotStore<CatmullRomPath>& paths, float eased,
                    const Vector3& value) {
    switch (record.kind) {
    case TweenKind::Position: transform.SetPosition(value); return;
    case TweenKind::LocalPosition: transform.SetLocalPosition(value); return;
    // value.x carries the single number of an axis kind, so a Z tween also takes its z from
    // value.x.
    case TweenKind::PositionAxis: transform.SetPosition(WithAxis(transform.Position(), record.axis, value.x)); return;
    case TweenKind::LocalPositionAxis:
        transform.SetLocalPosition(WithAxis(transform.LocalPosition(), record.axis, value.x));
        return;
    case TweenKind::Scale: transform.SetLocalScale(value); return;
    case TweenKind::ScaleAxis: transform.SetLocalScale(WithAxis(transform.LocalScale(), record.axis, value.x)); return;
    case TweenKind::Rotation: transform.SetRotation(Quaternion::Euler(value)); return;
    case TweenKind::LocalRotation: transform.SetLocalRotation(Quaternion::Euler(value)); return;
    case TweenKind::RotationQuaternion:
        // Slerp sees only the two ends and the eased progress, so incremental loops repeat the
        // same turn instead of adding to it. The path kinds below behave alike.
        transform.SetRotation(Quaternion::Slerp(LoadQuaternion(record.from), LoadQuaternion(record.to), eased));
        return;
    case TweenKind::LocalRotationQuaternion:
        transform.SetLocalRotation(Quaternion::Slerp(LoadQuaternion(record.from), LoadQuaternion(record.to), eased));
        return;
    case TweenKind::Path: transform.SetPosition(paths[record.path].PointAt(eased)); return;
    case TweenKind::LocalPath: transform.SetLocalPosition(paths[record.path].PointAt(eased)); return;
    case TweenKind::Jump:
    case TweenKind::LocalJump: ApplyJump(record, transform, eased, value); return;
    case TweenKind::PunchPosition:
    case TweenKind::PunchScale:
    case TweenKind::PunchRotation:
    case TweenKind::ShakePosition:
    case TweenKind::ShakeScale:
    case TweenKind::ShakeRotation: ApplySwing(record, transform, eased); return;
    default: return;
    }
}
} // namespace

bool CaptureStart(TweenRecord& record, TweenExtras& extras, SlotStore<CatmullRomPath>& paths, Random& random) {
    switch (record.kind) {
    case TweenKind::Sequence:
    case TweenKind::Callback: return true;
    case TweenKind::Float:
    case TweenKind::Vector:
    case TweenKind::Color:
        // Without a getter, from keeps what it already holds. These kinds do not look at the
        // target here, so their capture succeeds whether or not it still exists.
        if (extras.getter) extras.getter(record.from);
        ComputeChange(record);
        return true;
    case TweenKind::Alpha: {
        float color[4]{};
        if (extras.getter) extras.getter(color);
        // The getter fills a whole colour, but the record keeps only the fourth channel, in
        // element 0, where ValueCount and ApplyValue expect it.
        record.from[0] = color[3];
        ComputeChange(record);
        return true;
    }
    default: break;
    }
    Transform* transform = TargetTransform(record);
    // Both a missing target and a kind CaptureTransform does not know end here, before any change
    // is computed.
    if (transform == nullptr || !CaptureTransform(record, *transform, paths, random)) return false;
    ComputeChange(record);
    return true;
}

void ApplyValue(TweenRecord& record, TweenExtras& extras, const SlotStore<CatmullRomPath>& paths, float eased, int cycle) {
    // A null target means the tween is bound to nothing and still writes. One that was bound to an
    // object now gone stops here, so its setter is not called.
    if (!record.target.IsNull() && Object::Resolve(record.target) == nullptr) return;
    float value[4];
    // Each loop already played adds one full change: with from 2, change 3, cycle 2 and eased 0.5
    // the value is 2 + 3 * 2.5 = 9.5. With cycle 0 it would be 3.5.
    const float amount = static_cast<float>(cycle) + eased;
    for (int i = 0; i < 4; ++i) value[i] = record.from[i] + record.change[i] * amount;
    switch (record.kind) {
    case TweenKind::Float:
    case TweenKind::Vector:
    case TweenKind::Color:
        if (record.setter) record.setter(value);
        return;
    case TweenKind::Alpha: {
        // Only the alpha: a colour tween may be changing the rest meanwhile.
        float color[4]{};
        if (extras.getter) extras.getter(color);
        color[3] = value[0];
        if (record.setter) record.setter(color);
        return;
    }
    case TweenKind::Sequence:
    case TweenKind::Callback: return;
    default: break;
    }
    if (Transform* transform = TargetTransform(record)) ApplyTransform(record, *transform, paths, eased, LoadVector(value));
}

bool HasEndValue(TweenKind kind) noexcept {
    // The kinds listed are ones whose written value depends on from and change alone, which is
    // what ReverseForFrom swaps. A jump also interpolates but is left out, and a new kind counts
    // as having no end value until it is added here.
    switch (kind) {
    case TweenKind::Float:
    case TweenKind::Vector:
    case TweenKind::Color:
    case TweenKind::Alpha:
    case TweenKind::Position:
    case TweenKind::LocalPosition:
    case TweenKind::PositionAxis:
    case TweenKind::LocalPositionAxis:
    case TweenKind::Scale:
    case TweenKind::ScaleAxis:
    case TweenKind::Rotation:
    case TweenKind::LocalRotation: return true;
    default: return false;
    }
}

void ReverseForFrom(TweenRecord& record, bool relative) {
    const bool shortest = IsEuler(record.kind) && (record.flags & TweenFlag::ShortestRotation) != 0;
    for (int i = 0; i < ValueCount(record.kind); ++i) {
        // The captured value is saved first because from is overwritten below. With 5 captured and
        // to 2, the tween runs from 2 with change 3; relative, it runs from 7 with change -2.
        // Since to is left as it was, from and change alone describe the motion afterwards.
        const float end = record.from[i];
        const float start = relative ? record.from[i] + record.to[i] : record.to[i];
        record.from[i] = start;
        record.change[i] = shortest ? Mathf::WrapAngle(end - start) : end - start;
    }
}

} // namespace Engine::Detail

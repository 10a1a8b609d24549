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

Transform* TargetTransform(const TweenRecord& record) {
    Object* object = Object::Resolve(record.target);
    return object != nullptr ? &static_cast<GameObject*>(object)->GetTransform() : nullptr;
}

void ComputeChange(TweenRecord& record) {
    const bool relative = (record.flags & TweenFlag::Relative) != 0;
    const bool shortest = IsEuler(record.kind) && (record.flags & TweenFlag::ShortestRotation) != 0;
    for (int i = 0; i < ValueCount(record.kind); ++i) {
        const float change = relative ? record.to[i] : record.to[i] - record.from[i];
        record.change[i] = shortest && !relative ? Mathf::WrapAngle(change) : change;
    }
}

// Reads the start of the kinds that move a transform; false for the others.
bool CaptureTransform(TweenRecord& record, const Transform& transform, SlotStore<CatmullRomPath>& paths, Random& random) {
    switch (record.kind) {
    case TweenKind::Position:
    case TweenKind::Jump: StoreVector(record.from, transform.Position()); return true;
    case TweenKind::LocalPosition:
    case TweenKind::LocalJump:
    case TweenKind::PunchPosition: StoreVector(record.from, transform.LocalPosition()); return true;
    case TweenKind::PositionAxis: record.from[0] = AxisComponent(transform.Position(), record.axis); return true;
    case TweenKind::LocalPositionAxis: record.from[0] = AxisComponent(transform.LocalPosition(), record.axis); return true;
    case TweenKind::Scale:
    case TweenKind::PunchScale: StoreVector(record.from, transform.LocalScale()); return true;
    case TweenKind::ScaleAxis: record.from[0] = AxisComponent(transform.LocalScale(), record.axis); return true;
    case TweenKind::Rotation: StoreVector(record.from, transform.EulerAngles()); return true;
    case TweenKind::LocalRotation: StoreVector(record.from, transform.LocalEulerAngles()); return true;
    case TweenKind::RotationQuaternion:
    case TweenKind::LocalRotationQuaternion:
        StoreQuaternion(record.from, record.kind == TweenKind::RotationQuaternion ? transform.Rotation() : transform.LocalRotation());
        if ((record.flags & TweenFlag::Relative) != 0) StoreQuaternion(record.to, LoadQuaternion(record.from) * LoadQuaternion(record.to));
        return true;
    case TweenKind::PunchRotation: StoreQuaternion(record.from, transform.LocalRotation()); return true;
    case TweenKind::ShakePosition:
    case TweenKind::ShakeScale:
    case TweenKind::ShakeRotation: break;
    case TweenKind::Path:
    case TweenKind::LocalPath: {
        const Vector3 start = record.kind == TweenKind::Path ? transform.Position() : transform.LocalPosition();
        CatmullRomPath& path = paths[record.path];
        if ((record.flags & TweenFlag::Relative) != 0) path.Offset(start);
        path.StartFrom(start);
        return true;
    }
    default: return false;
    }
    // Shakes: the rest value of the shaken property, and a seed from the
    // world's generator so that a seeded game shakes the same every run.
    record.seed = random.NextUInt();
    if (record.kind == TweenKind::ShakePosition) StoreVector(record.from, transform.LocalPosition());
    if (record.kind == TweenKind::ShakeScale) StoreVector(record.from, transform.LocalScale());
    if (record.kind == TweenKind::ShakeRotation) StoreQuaternion(record.from, transform.LocalRotation());
    return true;
}

void ApplyTransform(TweenRecord& record, Transform& transform, const SlotStore<CatmullRomPath>& paths, float eased,
                    const Vector3& value) {
    switch (record.kind) {
    case TweenKind::Position: transform.SetPosition(value); return;
    case TweenKind::LocalPosition: transform.SetLocalPosition(value); return;
    case TweenKind::PositionAxis: transform.SetPosition(WithAxis(transform.Position(), record.axis, value.x)); return;
    case TweenKind::LocalPositionAxis:
        transform.SetLocalPosition(WithAxis(transform.LocalPosition(), record.axis, value.x));
        return;
    case TweenKind::Scale: transform.SetLocalScale(value); return;
    case TweenKind::ScaleAxis: transform.SetLocalScale(WithAxis(transform.LocalScale(), record.axis, value.x)); return;
    case TweenKind::Rotation: transform.SetRotation(Quaternion::Euler(value)); return;
    case TweenKind::LocalRotation: transform.SetLocalRotation(Quaternion::Euler(value)); return;
    case TweenKind::RotationQuaternion:
        transform.SetRotation(Quaternion::Slerp(LoadQuaternion(record.from), LoadQuaternion(record.to), eased));
        return;
    case TweenKind::LocalRotationQuaternion:
        transform.SetLocalRotation(Quaternion::Slerp(LoadQuaternion(record.from), LoadQuaternion(record.to), eased));
        return;
    case TweenKind::Path: transform.SetPosition(paths[record.path].PointAt(eased)); return;
    case TweenKind::LocalPath: transform.SetLocalPosition(paths[record.path].PointAt(eased)); return;
    default: break;
    }
    const Vector3 amount = LoadVector(record.to);
    const Vector3 rest = LoadVector(record.from);
    switch (record.kind) {
    case TweenKind::PunchPosition:
        transform.SetLocalPosition(rest + PunchOffset(amount, static_cast<int>(record.swings), record.amount, eased));
        return;
    case TweenKind::PunchScale:
        transform.SetLocalScale(rest + PunchOffset(amount, static_cast<int>(record.swings), record.amount, eased));
        return;
    case TweenKind::PunchRotation:
        transform.SetLocalRotation(LoadQuaternion(record.from) *
                                   Quaternion::Euler(PunchOffset(amount, static_cast<int>(record.swings), record.amount, eased)));
        return;
    default: break;
    }
    const bool fadeOut = (record.flags & TweenFlag::FadeOut) != 0;
    const int swings = static_cast<int>(record.swings);
    switch (record.kind) {
    case TweenKind::ShakePosition:
        transform.SetLocalPosition(rest + ShakeOffset(record.seed, amount, swings, record.amount, fadeOut, eased));
        return;
    case TweenKind::ShakeScale:
        transform.SetLocalScale(rest + ShakeOffset(record.seed, amount, swings, record.amount, fadeOut, eased));
        return;
    case TweenKind::ShakeRotation:
        transform.SetLocalRotation(LoadQuaternion(record.from) *
                                   Quaternion::Euler(ShakeOffset(record.seed, amount, swings, record.amount, fadeOut, eased)));
        return;
    case TweenKind::Jump:
    case TweenKind::LocalJump: {
        // value is where the straight line is now; the jump starts where its loop started.
        const Vector3 start = value - LoadVector(record.change) * eased;
        const Vector3 point = JumpPoint(start, start + LoadVector(record.change), record.axis, record.amount, swings, eased);
        if (record.kind == TweenKind::Jump) {
            transform.SetPosition(point);
        } else {
            transform.SetLocalPosition(point);
        }
        return;
    }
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
        if (extras.getter) extras.getter(record.from);
        ComputeChange(record);
        return true;
    case TweenKind::Alpha: {
        float color[4]{};
        if (extras.getter) extras.getter(color);
        record.from[0] = color[3];
        ComputeChange(record);
        return true;
    }
    default: break;
    }
    Transform* transform = TargetTransform(record);
    if (transform == nullptr || !CaptureTransform(record, *transform, paths, random)) return false;
    ComputeChange(record);
    return true;
}

void ApplyValue(TweenRecord& record, TweenExtras& extras, const SlotStore<CatmullRomPath>& paths, float eased, int cycle) {
    if (!record.target.IsNull() && Object::Resolve(record.target) == nullptr) return;
    float value[4];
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
        const float end = record.from[i];
        const float start = relative ? record.from[i] + record.to[i] : record.to[i];
        record.from[i] = start;
        record.change[i] = shortest ? Mathf::WrapAngle(end - start) : end - start;
    }
}

} // namespace Engine::Detail

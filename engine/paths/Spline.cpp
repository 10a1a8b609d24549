/*
 * Evaluates a smooth path by share of its length and places objects along it. Spline keeps its
 * points and curve in local space and applies the object's transform at each query, so a moved
 * object moves its path without a rebuild. SplineCursor sends every change through Place, which
 * LateUpdate repeats each frame.
 */
#include "engine/paths/Spline.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/tweens/Tweens.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
bool IsFinite(const Vector3& point) { return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z); }

float KeptRatio(float value) { return std::isnan(value) ? 0.0f : Mathf::Clamp01(value); }

// The share of the length over which the direction is measured.
constexpr float DirectionStep = 1e-3f;
} // namespace

void Spline::SetPoints(std::vector<Vector3> values) {
    // Only moves the kept points forward, in their order; the tail from firstBad is counted for
    // the warning and then erased.
    const auto firstBad = std::remove_if(values.begin(), values.end(), [](const Vector3& point) { return !IsFinite(point); });
    if (firstBad != values.end()) {
        Log::Warning("Spline " + GetGameObject().Name() + ": left out " + std::to_string(values.end() - firstBad) +
                     " control points that are not finite");
        values.erase(firstBad, values.end());
    }
    points = std::move(values);
    curve.Build(points, false);
    ++revision;
}

Vector3 Spline::LocalPointAt(float ratio) const {
    // The local origin, which PointAt turns into the object's own position.
    if (curve.Points().empty()) return Vector3::Zero();
    return curve.PointAt(KeptRatio(ratio));
}

Vector3 Spline::PointAt(float ratio) const { return GetTransform().TransformPoint(LocalPointAt(ratio)); }

Vector3 Spline::DirectionAt(float ratio) const {
    const float at = KeptRatio(ratio);
    // Measured across a short stretch around the ratio: 0.499 to 0.501 in the middle, but only
    // 0.999 to 1 at the end, where the clamp makes it one-sided.
    const float before = std::max(0.0f, at - DirectionStep);
    const float after = std::min(1.0f, at + DirectionStep);
    const Vector3 step = PointAt(after) - PointAt(before);
    const float length = step.Magnitude();
    if (length <= Mathf::Epsilon) return GetTransform().Forward();
    return step / length;
}

void Spline::Sample(int count, std::vector<Vector3>& out) const {
    const int kept = std::max(2, count);
    out.resize(static_cast<std::size_t>(kept));
    // A count of 5 gives the ratios 0, 0.25, 0.5, 0.75 and 1. With at least two points the divisor
    // is never zero.
    for (int i = 0; i < kept; ++i) out[static_cast<std::size_t>(i)] = PointAt(static_cast<float>(i) / static_cast<float>(kept - 1));
}

void SplineCursor::SetSpline(Spline* value) {
    spline = value;
    Place();
}

GameObject* SplineCursor::MovedObject() const {
    // Only an unset reference means the cursor's own object. One that was set but no longer
    // resolves gives nullptr, and Place then moves nothing.
    if (moved.Id().IsNull()) return &GetGameObject();
    return moved.Get();
}

void SplineCursor::SetMovedObject(GameObject* value) {
    moved = value;
    Place();
}

void SplineCursor::SetFacesAlong(bool value) {
    facesAlong = value;
    Place();
}

void SplineCursor::SetRatio(float value) {
    ratio = KeptRatio(value);
    Place();
}

Tween SplineCursor::TweenRatio(float to, float duration) {
    return Tweens::To([this] { return ratio; }, [this](float value) { SetRatio(value); }, to, duration).SetTarget(*this);
}

void SplineCursor::Place() {
    const Spline* path = spline.Get();
    GameObject* object = MovedObject();
    if (path == nullptr || object == nullptr) return;
    Transform& placement = object->GetTransform();
    placement.SetPosition(path->PointAt(ratio));
    if (facesAlong) placement.SetForward(path->DirectionAt(ratio));
}

void SplineCursor::LateUpdate() { Place(); }

} // namespace Engine

/*
 * Builds and samples curves from a list of keys held in time order. The constructors sort once and
 * AddKey inserts in place, because both Evaluate and AddKey find their position by binary search
 * and depend on that order.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Cubic Hermite interpolation between two keys at a fraction s of the way.
float Hermite(const Keyframe& from, const Keyframe& to, float s) {
    // Tangents are slopes per unit of time while s is a fraction of the segment, so the span
    // scales them. At s = 0.5 the weights are 0.5, 0.125, 0.5 and -0.125.
    const float span = to.time - from.time;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * from.value + h10 * span * from.outTangent + h01 * to.value + h11 * span * to.inTangent;
}
} // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keyframes) : AnimationCurve(std::vector<Keyframe>(keyframes)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keyframes) : keys(std::move(keyframes)) {
    // The stable sort keeps keys with equal times in their given order, which makes a step at that
    // time possible.
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float span = endTime - startTime;
    // Matching tangents reduce the cubic to a line: from (0, 0) to (2, 1) both are 0.5. Equal
    // times get slope 0 instead of a division by zero.
    const float slope = span != 0.0f ? (endValue - startValue) / span : 0.0f;
    return AnimationCurve{{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return AnimationCurve{{startTime, startValue, 0.0f, 0.0f}, {endTime, endValue, 0.0f, 0.0f}};
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key after the time; the segment runs from the key before it.
    const auto next = std::upper_bound(keys.begin(), keys.end(), Keyframe{time, 0.0f, 0.0f, 0.0f}, EarlierKey);
    const Keyframe& to = *next;
    const Keyframe& from = *(next - 1);
    if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;
    const float span = to.time - from.time;
    if (span <= 0.0f) return to.value;
    return Hermite(from, to, (time - from.time) / span);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::lower_bound(keys.begin(), keys.end(), key, EarlierKey);
    // With keys at 0 and 1, a key at 0.5 gets index 1 and the old second key moves to 2.
    if (at != keys.end() && at->time == key.time) return -1;
    const auto index = at - keys.begin();
    keys.insert(at, key);
    return static_cast<int>(index);
}

} // namespace Engine

#pragma once

#include <initializer_list>
#include <vector>

namespace Engine {

// One key of an animation curve: a value at a time and the slopes with
// which the curve arrives at (inTangent) and leaves (outTangent) the key.
// An infinite tangent makes the curve hold the key's value until the next key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

// A curve authored as keyframes, evaluated with cubic Hermite segments
// between them and held flat before the first and after the last key.
// Used for authored motion and as a tween's easing (over 0..1).
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time.
    AnimationCurve(std::initializer_list<Keyframe> keyframes);
    explicit AnimationCurve(std::vector<Keyframe> keyframes);

    // A straight line from (startTime, startValue) to (endTime, endValue).
    [[nodiscard]] static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    // An S-shaped curve with flat ends between the two points.
    [[nodiscard]] static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    // The curve's value at a time.
    [[nodiscard]] float Evaluate(float time) const;

    // Inserts a key in time order and returns its index; a key at a time
    // that already has one is refused and -1 is returned.
    int AddKey(const Keyframe& key);
    [[nodiscard]] const std::vector<Keyframe>& Keys() const noexcept { return keys; }
    [[nodiscard]] bool Empty() const noexcept { return keys.empty(); }
    // Time of the last key (0 for an empty curve).
    [[nodiscard]] float EndTime() const noexcept { return keys.empty() ? 0.0f : keys.back().time; }

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    std::vector<Keyframe> keys;
};

} // namespace Engine

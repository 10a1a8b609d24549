#pragma once

#include "engine/math/Mathf.h"
#include "engine/tweens/Ease.h"

#include <algorithm>
#include <cmath>

// The easing shapes as inline functions, so that a loop over many tweens
// of one shape can inline its ease instead of calling through the table.
namespace Engine::EaseShapes {

// Overshoot of the back shapes (about 10 % past the end) and its in-out variant.
inline constexpr float BackOvershoot = 1.70158f;
inline constexpr float BackOvershootInOut = BackOvershoot * 1.525f;
inline constexpr float ElasticPeriod = 2.0f * Mathf::Pi / 3.0f;
inline constexpr float ElasticPeriodInOut = 2.0f * Mathf::Pi / 4.5f;

inline float Linear(float t) { return t; }
inline float InSine(float t) { return 1.0f - std::cos(t * Mathf::Pi * 0.5f); }
inline float OutSine(float t) { return std::sin(t * Mathf::Pi * 0.5f); }
inline float InOutSine(float t) { return -(std::cos(Mathf::Pi * t) - 1.0f) * 0.5f; }

inline float InPower(float t, int power) { return std::pow(t, static_cast<float>(power)); }
inline float OutPower(float t, int power) { return 1.0f - std::pow(1.0f - t, static_cast<float>(power)); }
inline float InOutPower(float t, int power) {
    if (t < 0.5f) return std::pow(2.0f, static_cast<float>(power - 1)) * std::pow(t, static_cast<float>(power));
    return 1.0f - std::pow(-2.0f * t + 2.0f, static_cast<float>(power)) * 0.5f;
}

// The quadratic and cubic shapes run in every tween's hot path: spelled out.
inline float InQuad(float t) { return t * t; }
inline float OutQuad(float t) { return t * (2.0f - t); }
inline float InOutQuad(float t) { return t < 0.5f ? 2.0f * t * t : 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t) * 0.5f; }
inline float InCubic(float t) { return t * t * t; }
inline float OutCubic(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}
inline float InOutCubic(float t) { return InOutPower(t, 3); }
inline float InQuart(float t) { return InPower(t, 4); }
inline float OutQuart(float t) { return OutPower(t, 4); }
inline float InOutQuart(float t) { return InOutPower(t, 4); }
inline float InQuint(float t) { return InPower(t, 5); }
inline float OutQuint(float t) { return OutPower(t, 5); }
inline float InOutQuint(float t) { return InOutPower(t, 5); }

inline float InExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
inline float OutExpo(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
inline float InOutExpo(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
}

inline float InCirc(float t) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)); }
inline float OutCirc(float t) { return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f))); }
inline float InOutCirc(float t) {
    if (t < 0.5f) return (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t))) * 0.5f;
    const float u = -2.0f * t + 2.0f;
    return (std::sqrt(std::max(0.0f, 1.0f - u * u)) + 1.0f) * 0.5f;
}

inline float InBack(float t) { return (BackOvershoot + 1.0f) * t * t * t - BackOvershoot * t * t; }
inline float OutBack(float t) {
    const float u = t - 1.0f;
    return 1.0f + (BackOvershoot + 1.0f) * u * u * u + BackOvershoot * u * u;
}
inline float InOutBack(float t) {
    const float c = BackOvershootInOut;
    if (t < 0.5f) return (4.0f * t * t * ((c + 1.0f) * 2.0f * t - c)) * 0.5f;
    const float u = 2.0f * t - 2.0f;
    return (u * u * ((c + 1.0f) * u + c) + 2.0f) * 0.5f;
}

inline float InElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * ElasticPeriod);
}
inline float OutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * ElasticPeriod) + 1.0f;
}
inline float InOutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float wave = std::sin((20.0f * t - 11.125f) * ElasticPeriodInOut);
    if (t < 0.5f) return -(std::pow(2.0f, 20.0f * t - 10.0f) * wave) * 0.5f;
    return std::pow(2.0f, -20.0f * t + 10.0f) * wave * 0.5f + 1.0f;
}

inline float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
inline float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
inline float InOutBounce(float t) {
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
}

// The shapes in the order of the Ease enumeration.
inline constexpr EaseFunction All[EaseCount]{
    Linear,   InSine,     OutSine,     InOutSine,    InQuad,   OutQuad,   InOutQuad,  InCubic,
    OutCubic, InOutCubic, InQuart,     OutQuart,     InOutQuart, InQuint, OutQuint,   InOutQuint,
    InExpo,   OutExpo,    InOutExpo,   InCirc,       OutCirc,  InOutCirc, InBack,     OutBack,
    InOutBack, InElastic, OutElastic,  InOutElastic, InBounce, OutBounce, InOutBounce,
};

} // namespace Engine::EaseShapes

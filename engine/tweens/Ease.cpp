#include "engine/tweens/Ease.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace Engine {

namespace {
// Overshoot of the back shapes (about 10 % past the end) and its in-out variant.
constexpr float BackOvershoot = 1.70158f;
constexpr float BackOvershootInOut = BackOvershoot * 1.525f;
constexpr float ElasticPeriod = 2.0f * Mathf::Pi / 3.0f;
constexpr float ElasticPeriodInOut = 2.0f * Mathf::Pi / 4.5f;

float Linear(float t) { return t; }
float InSine(float t) { return 1.0f - std::cos(t * Mathf::Pi * 0.5f); }
float OutSine(float t) { return std::sin(t * Mathf::Pi * 0.5f); }
float InOutSine(float t) { return -(std::cos(Mathf::Pi * t) - 1.0f) * 0.5f; }

float InPower(float t, int power) { return std::pow(t, static_cast<float>(power)); }
float OutPower(float t, int power) { return 1.0f - std::pow(1.0f - t, static_cast<float>(power)); }
float InOutPower(float t, int power) {
    if (t < 0.5f) return std::pow(2.0f, static_cast<float>(power - 1)) * std::pow(t, static_cast<float>(power));
    return 1.0f - std::pow(-2.0f * t + 2.0f, static_cast<float>(power)) * 0.5f;
}

// The quadratic and cubic shapes run in every tween's hot path: spelled out.
float InQuad(float t) { return t * t; }
float OutQuad(float t) { return t * (2.0f - t); }
float InOutQuad(float t) { return t < 0.5f ? 2.0f * t * t : 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t) * 0.5f; }
float InCubic(float t) { return t * t * t; }
float OutCubic(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}
float InOutCubic(float t) { return InOutPower(t, 3); }
float InQuart(float t) { return InPower(t, 4); }
float OutQuart(float t) { return OutPower(t, 4); }
float InOutQuart(float t) { return InOutPower(t, 4); }
float InQuint(float t) { return InPower(t, 5); }
float OutQuint(float t) { return OutPower(t, 5); }
float InOutQuint(float t) { return InOutPower(t, 5); }

float InExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
float OutExpo(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
float InOutExpo(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
}

float InCirc(float t) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)); }
float OutCirc(float t) { return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f))); }
float InOutCirc(float t) {
    if (t < 0.5f) return (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t))) * 0.5f;
    const float u = -2.0f * t + 2.0f;
    return (std::sqrt(std::max(0.0f, 1.0f - u * u)) + 1.0f) * 0.5f;
}

float InBack(float t) { return (BackOvershoot + 1.0f) * t * t * t - BackOvershoot * t * t; }
float OutBack(float t) {
    const float u = t - 1.0f;
    return 1.0f + (BackOvershoot + 1.0f) * u * u * u + BackOvershoot * u * u;
}
float InOutBack(float t) {
    const float c = BackOvershootInOut;
    if (t < 0.5f) return (4.0f * t * t * ((c + 1.0f) * 2.0f * t - c)) * 0.5f;
    const float u = 2.0f * t - 2.0f;
    return (u * u * ((c + 1.0f) * u + c) + 2.0f) * 0.5f;
}

float InElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * ElasticPeriod);
}
float OutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * ElasticPeriod) + 1.0f;
}
float InOutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float wave = std::sin((20.0f * t - 11.125f) * ElasticPeriodInOut);
    if (t < 0.5f) return -(std::pow(2.0f, 20.0f * t - 10.0f) * wave) * 0.5f;
    return std::pow(2.0f, -20.0f * t + 10.0f) * wave * 0.5f + 1.0f;
}

float OutBounce(float t) {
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
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
float InOutBounce(float t) {
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
}

} // namespace

const EaseFunction Detail::EaseTable[EaseCount]{
    Linear,   InSine,     OutSine,     InOutSine,    InQuad,   OutQuad,   InOutQuad,  InCubic,
    OutCubic, InOutCubic, InQuart,     OutQuart,     InOutQuart, InQuint, OutQuint,   InOutQuint,
    InExpo,   OutExpo,    InOutExpo,   InCirc,       OutCirc,  InOutCirc, InBack,     OutBack,
    InOutBack, InElastic, OutElastic,  InOutElastic, InBounce, OutBounce, InOutBounce,
};

} // namespace Engine

/*
 * Computes how strongly a vignette darkens a screen point and keeps the list of vignettes now
 * enabled. The setters replace NaN and bound each value, so Coverage can use them unchecked.
 * Enabling puts a vignette at the end of the world's list and disabling takes it out.
 */
#include "engine/cameras/Vignette.h"

#include "engine/math/Mathf.h"
#include "engine/tweens/Tweens.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Beyond this many screens from the middle a centre darkens the whole
// picture anyway; keeping it there keeps the squares finite.
constexpr float FarthestCenter = 100.0f;

float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }
} // namespace

void Vignette::SetIntensity(float value) { intensity = Mathf::Clamp01(Finite(value, 0.0f)); }

void Vignette::SetCenter(Vector2 value) {
    // An infinite centre is far away, not undefined.
    const auto kept = [](float part) { return std::isnan(part) ? 0.5f : std::clamp(part, -FarthestCenter, FarthestCenter); };
    center = {kept(value.x), kept(value.y)};
}

void Vignette::SetColor(Color value) {
    color = {Mathf::Clamp01(Finite(value.r, 0.0f)), Mathf::Clamp01(Finite(value.g, 0.0f)),
             Mathf::Clamp01(Finite(value.b, 0.0f)), Mathf::Clamp01(Finite(value.a, 1.0f))};
}

// The floor of 0.01 keeps Coverage's exponent above zero; pow(0, 0) is 1 and would leave even the
// far edges clear.
void Vignette::SetSmoothness(float value) { smoothness = std::clamp(Finite(value, 0.2f), 0.01f, 1.0f); }

float Vignette::Coverage(Vector2 viewport, float aspect) const {
    if (intensity <= 0.0f) return 0.0f;
    const float strength = intensity * 3.0f;
    const float across = rounded && std::isfinite(aspect) && aspect > 0.0f ? aspect : 1.0f;
    const float dx = (viewport.x - center.x) * strength * across;
    const float dy = (viewport.y - center.y) * strength;
    const float clear = Mathf::Clamp01(1.0f - (dx * dx + dy * dy));
    // With intensity 0.5, smoothness 0.2, an opaque colour and the centre at (0.5, 0.5), the point
    // (1, 0.5) unrounded has dx = 0.75, clear = 0.4375 and exponent 1, so the result is 0.5625.
    return (1.0f - std::pow(clear, smoothness * 5.0f)) * color.a;
}

Tween Vignette::TweenIntensity(float to, float duration) {
    return Tweens::To([this] { return intensity; }, [this](float value) { SetIntensity(value); }, to, duration)
        .SetTarget(*this);
}

void Vignette::OnEnable() { GetWorld().System<PostEffects>().Add(*this); }

void Vignette::OnDisable() { GetWorld().System<PostEffects>().Remove(*this); }

void PostEffects::Add(Vignette& vignette) {
    // Erasing first avoids duplicates and moves a vignette added again to the end, the place
    // ActiveVignette reads.
    std::erase(vignettes, &vignette);
    vignettes.push_back(&vignette);
}

void PostEffects::Remove(Vignette& vignette) { std::erase(vignettes, &vignette); }

} // namespace Engine

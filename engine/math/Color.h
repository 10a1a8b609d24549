#pragma once

#include <algorithm>

namespace Engine {

// An RGBA colour with components in 0..1, the value type every material,
// image and text colour uses. Components are sRGB-encoded, as authored and as
// the renderer paints them; interpolation happens in that space too.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Unclamped componentwise interpolation (easings may overshoot).
    [[nodiscard]] static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
    [[nodiscard]] static constexpr Color Lerp(const Color& from, const Color& to, float t) {
        return LerpUnclamped(from, to, std::clamp(t, 0.0f, 1.0f));
    }
    [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

} // namespace Engine

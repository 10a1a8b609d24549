/*
 * Turns authored colours into lit ones and then into bytes: Lit scales red, green and blue by the
 * factor from Brightness, which may pass 1, and ToRgba8 clamps the channels at the end.
 */
#include "app/render/Shading.h"

#include <algorithm>
#include <cmath>

namespace App {

using Engine::Color;
using Engine::Vector3;

float Brightness(const Vector3& normal, const SceneLight& light) {
    const float facing = std::max(0.0f, Vector3::Dot(normal, light.towardLight));
    // Relative to a surface facing up, so the table plane and resting cards
    // keep their authored colour whatever the light's angle.
    const float upFacing = std::max(light.towardLight.y, 0.25f);
    // The default light gives an upward normal 0.9 / 0.9 = 1 and so 0.56 + 0.44 * 1 = 1; at
    // intensity 2 the sum of 1.44 is cut to 1.12. The 0.25 floor keeps a level light from dividing
    // by zero.
    const float diffuse = facing / upFacing * light.intensity;
    return std::clamp(light.ambient + (1.0f - light.ambient) * diffuse, 0.0f, 1.12f);
}

Color Shade(const Color& color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

Color Lit(const Color& color, const Vector3& normal, const SceneLight& light) {
    const float factor = Brightness(normal, light);
    return {color.r * factor * light.color.r, color.g * factor * light.color.g, color.b * factor * light.color.b,
            color.a};
}

Color Mix(const Color& from, const Color& to, float t) { return Color::Lerp(from, to, t); }

Color Fade(const Color& color, float alpha) { return color.WithAlpha(color.a * alpha); }

float Luminance(const Color& color) { return 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b; }

Rgba8 ToRgba8(const Color& color) {
    const auto channel = [](float value) {
        // Caught first, because std::clamp passes NaN through and std::lround has no defined
        // result for it.
        if (std::isnan(value)) return std::uint8_t{0};
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

} // namespace App

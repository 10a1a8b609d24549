#pragma once

#include "app/render/DrawList.h"

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace App {

// The one light the scene renderer shades with: where it comes from and
// how much of a surface's colour stays in shadow.
struct SceneLight {
    // Unit vector from a surface towards the light.
    Engine::Vector3 towardLight{-0.25f, 0.9f, -0.36f};
    Engine::Color color = Engine::Color::White();
    float intensity = 1.0f;
    // Share of the colour a surface keeps when it faces away from the light.
    float ambient = 0.56f;

    friend bool operator==(const SceneLight&, const SceneLight&) = default;
};

// The light factor of a surface with this unit normal. It is 1 for a surface
// facing straight up, so a card lying on the table shows its paint colour
// exactly; sides and surfaces turned away are darker, down to the ambient
// share, and a surface turned towards the light is a little brighter.
[[nodiscard]] float Brightness(const Engine::Vector3& normal, const SceneLight& light);

// The colour times a factor, alpha untouched.
[[nodiscard]] Engine::Color Shade(const Engine::Color& color, float factor);
// The colour lit by the light for a surface with this unit normal.
[[nodiscard]] Engine::Color Lit(const Engine::Color& color, const Engine::Vector3& normal, const SceneLight& light);
// Straight interpolation of all four components, t clamped to 0..1.
[[nodiscard]] Engine::Color Mix(const Engine::Color& from, const Engine::Color& to, float t);
// The colour with its alpha multiplied.
[[nodiscard]] Engine::Color Fade(const Engine::Color& color, float alpha);
// Relative luminance on the sRGB weights, 0..1.
[[nodiscard]] float Luminance(const Engine::Color& color);

// The colour in 8 bits a channel, clamped and rounded; NaN reads as 0.
[[nodiscard]] Rgba8 ToRgba8(const Engine::Color& color);

} // namespace App

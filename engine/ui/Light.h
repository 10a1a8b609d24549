#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

enum class LightType { Directional, Point };

// A light for the scene renderer: directional lights shine along the
// object's forward axis, point lights from its position up to a range.
class Light final : public Component {
public:
    [[nodiscard]] LightType Type() const noexcept { return type; }
    void SetType(LightType value) { type = value; }
    [[nodiscard]] Color GetColor() const noexcept { return color; }
    void SetColor(Color value) { color = value; }
    [[nodiscard]] float Intensity() const noexcept { return intensity; }
    void SetIntensity(float value) { intensity = value > 0.0f ? value : 0.0f; }
    [[nodiscard]] float Range() const noexcept { return range; }
    void SetRange(float value) { range = value > 0.0f ? value : 0.0f; }
    [[nodiscard]] bool CastsShadows() const noexcept { return castsShadows; }
    void SetCastsShadows(bool value) { castsShadows = value; }

private:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;
    bool castsShadows = true;
};

} // namespace Engine

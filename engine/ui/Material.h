#pragma once

#include "engine/math/Color.h"

#include <map>
#include <string>
#include <string_view>

namespace Engine {

// How a surface is drawn: a named look with a colour, a texture name and
// named float properties that its shader reads ("_FillingValue",
// "_Progression"). A plain value: copying a material gives an independent
// instance, which is what an object's own material copy is.
class Material {
public:
    Material() = default;
    explicit Material(std::string materialName, Color tint = Color::White())
        : name(std::move(materialName)), color(tint) {}

    [[nodiscard]] const std::string& Name() const noexcept { return name; }
    void SetName(std::string value) { name = std::move(value); }
    [[nodiscard]] Color GetColor() const noexcept { return color; }
    void SetColor(Color value) { color = value; }
    // The texture drawn on the surface, by asset name; empty for none.
    [[nodiscard]] const std::string& Texture() const noexcept { return texture; }
    void SetTexture(std::string value) { texture = std::move(value); }

    // The named float, or the fallback when the material has none.
    [[nodiscard]] float GetFloat(std::string_view property, float fallback = 0.0f) const;
    void SetFloat(std::string_view property, float value);
    [[nodiscard]] bool HasFloat(std::string_view property) const;
    [[nodiscard]] const std::map<std::string, float, std::less<>>& Floats() const noexcept { return floats; }

    friend bool operator==(const Material&, const Material&) = default;

private:
    std::string name;
    Color color = Color::White();
    std::string texture;
    std::map<std::string, float, std::less<>> floats;
};

} // namespace Engine

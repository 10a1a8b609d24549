#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Material.h"

#include <vector>

namespace Engine {

// A strip drawn through a list of points (the map's path between nodes),
// in world space, with its own material copy (for "_FillingValue").
class LineRenderer final : public Component {
public:
    [[nodiscard]] const std::vector<Vector3>& Points() const noexcept { return points; }
    void SetPoints(std::vector<Vector3> values) { points = std::move(values); }
    [[nodiscard]] float Width() const noexcept { return width; }
    void SetWidth(float value) { width = value > 0.0f ? value : 0.0f; }
    [[nodiscard]] Material& GetMaterial() noexcept { return material; }
    [[nodiscard]] const Material& GetMaterial() const noexcept { return material; }
    void SetMaterial(Material value) { material = std::move(value); }

private:
    std::vector<Vector3> points;
    float width = 0.2f;
    Material material;
};

} // namespace Engine

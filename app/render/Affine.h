#pragma once

#include "app/render/Polygon.h"

#include "engine/math/Vector2.h"

#include <cmath>

namespace App {

// An interface element's own space on the window: where its origin lands
// and where one unit along each of its axes goes. Exact for screen-space
// canvases; for world-space canvases a tangent approximation, close enough
// for their small elements.
struct Affine {
    Engine::Vector2 origin;
    Engine::Vector2 x;
    Engine::Vector2 y;

    [[nodiscard]] Engine::Vector2 Map(Engine::Vector2 local) const { return origin + x * local.x + y * local.y; }
    [[nodiscard]] Polygon Map(const Polygon& local) const {
        Polygon mapped;
        for (const Engine::Vector2& point : local) mapped.Add(Map(point));
        return mapped;
    }
    // Neither turned nor mirrored: local rectangles stay window rectangles
    // (local y runs up, window rows down).
    [[nodiscard]] bool IsUpright() const {
        return std::fabs(x.y) < 1e-4f && std::fabs(y.x) < 1e-4f && x.x > 0.0f && y.y < 0.0f;
    }
    // Window pixels per local unit, on average over both axes.
    [[nodiscard]] float Scale() const { return std::sqrt(std::fabs(x.x * y.y - x.y * y.x)); }
};

} // namespace App

#pragma once

#include "engine/math/Vector2.h"

#include <algorithm>

namespace Engine {

// An axis-aligned rectangle: a corner (the minimum x and y) and a size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    [[nodiscard]] constexpr Vector2 Min() const { return {x, y}; }
    [[nodiscard]] constexpr Vector2 Max() const { return {x + width, y + height}; }
    [[nodiscard]] constexpr Vector2 Size() const { return {width, height}; }
    [[nodiscard]] constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included, so that adjoining rectangles leave no gap for a touch.
    [[nodiscard]] constexpr bool Contains(const Vector2& point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    // The smallest rectangle holding both points.
    [[nodiscard]] static constexpr Rect FromCorners(const Vector2& a, const Vector2& b) {
        const float minX = std::min(a.x, b.x);
        const float minY = std::min(a.y, b.y);
        return {minX, minY, std::max(a.x, b.x) - minX, std::max(a.y, b.y) - minY};
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

} // namespace Engine

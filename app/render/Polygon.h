#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Rect.h"

#include <array>
#include <cstddef>

namespace App {

// A convex polygon of at most kMaxPoints corners, held by value so that
// building and clipping shapes every frame allocates nothing. Corners past
// the capacity are dropped.
template <class Point>
class FixedPolygon {
public:
    static constexpr int kMaxPoints = 112;

    void Add(const Point& point) {
        if (count < kMaxPoints) points[static_cast<std::size_t>(count++)] = point;
    }
    void Clear() noexcept { count = 0; }
    [[nodiscard]] int Count() const noexcept { return count; }
    [[nodiscard]] bool Empty() const noexcept { return count == 0; }
    [[nodiscard]] const Point& operator[](int index) const { return points[static_cast<std::size_t>(index)]; }
    [[nodiscard]] Point& operator[](int index) { return points[static_cast<std::size_t>(index)]; }
    [[nodiscard]] const Point* begin() const noexcept { return points.data(); }
    [[nodiscard]] const Point* end() const noexcept { return points.data() + count; }
    [[nodiscard]] Point* begin() noexcept { return points.data(); }
    [[nodiscard]] Point* end() noexcept { return points.data() + count; }

    // The part on the side of the plane (a line in 2-D) where
    // Dot(point - through, normal) >= 0: one Sutherland-Hodgman pass.
    [[nodiscard]] FixedPolygon ClippedBy(const Point& through, const Point& normal) const {
        FixedPolygon kept;
        for (int i = 0; i < count; ++i) {
            const Point& from = (*this)[i];
            const Point& to = (*this)[(i + 1) % count];
            const float fromSide = Side(from, through, normal);
            const float toSide = Side(to, through, normal);
            if (fromSide >= 0.0f) kept.Add(from);
            if ((fromSide >= 0.0f) != (toSide >= 0.0f)) {
                const float t = fromSide / (fromSide - toSide);
                kept.Add(from + (to - from) * t);
            }
        }
        return kept;
    }

private:
    [[nodiscard]] static float Side(const Point& point, const Point& through, const Point& normal) {
        const Point offset = point - through;
        if constexpr (requires { offset.z; }) {
            return offset.x * normal.x + offset.y * normal.y + offset.z * normal.z;
        } else {
            return offset.x * normal.x + offset.y * normal.y;
        }
    }

    std::array<Point, kMaxPoints> points{};
    int count = 0;
};

using Polygon = FixedPolygon<Engine::Vector2>;
using Polygon3 = FixedPolygon<Engine::Vector3>;

// The enclosed area, positive when the corners run counter-clockwise in a
// y-up frame (clockwise on a y-down screen).
[[nodiscard]] float SignedArea(const Polygon& polygon);

// A rectangle with round corners of the given radius (clamped to half the
// shorter side), each corner drawn with the given number of segments,
// counter-clockwise in a y-up frame.
[[nodiscard]] Polygon RoundedRectangle(const Engine::Rect& rect, float radius, int segmentsPerCorner);

// An ellipse inside the rectangle, counter-clockwise in a y-up frame.
[[nodiscard]] Polygon Ellipse(const Engine::Rect& bounds, int segments);

// The polygon moved outwards (a positive distance) or inwards along its
// edge normals, with mitred corners. An inset never crosses the middle: it
// stops short of it on narrow shapes.
[[nodiscard]] Polygon Offset(const Polygon& polygon, float distance);

// The convex hull of the points, counter-clockwise in a y-up frame.
[[nodiscard]] Polygon ConvexHull(const Polygon& points);

// The smallest axis-aligned rectangle holding every corner.
[[nodiscard]] Engine::Rect Bounds(const Polygon& polygon);

// The polygon with every corner moved by the offset.
[[nodiscard]] Polygon Translated(const Polygon& polygon, Engine::Vector2 offset);

} // namespace App

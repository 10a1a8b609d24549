/*
 * Builds 2-D outlines and derives new ones from them, returning each result by value and leaving
 * the input as it was. Offset asks SignedArea which side is outside and Bounds how far it may
 * shrink. No state is kept between calls. Corners beyond Polygon::kMaxPoints are dropped by Add
 * without notice, so segment counts matter.
 */
#include "app/render/Polygon.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace App {

using Engine::Vector2;

// Sums the cross product of each edge's two ends, then halves it. The unit square (0,0), (1,0),
// (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2, so 1; listed backwards it gives -1. With no corners the
// result is 0.
float SignedArea(const Polygon& polygon) {
    float twice = 0.0f;
    for (int i = 0; i < polygon.Count(); ++i) {
        const Vector2& a = polygon[i];
        const Vector2& b = polygon[(i + 1) % polygon.Count()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;
}

// Adds 4 * (segmentsPerCorner + 1) corners: 27 segments fill the 112 places exactly, and with 28
// the last four corners would be lost. A zero radius or fewer than one segment gives the four
// plain corners.
Polygon RoundedRectangle(const Engine::Rect& rect, float radius, int segmentsPerCorner) {
    const float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    Polygon polygon;
    if (r <= 0.0f || segmentsPerCorner < 1) {
        polygon.Add({rect.x, rect.y});
        polygon.Add({rect.x + rect.width, rect.y});
        polygon.Add({rect.x + rect.width, rect.y + rect.height});
        polygon.Add({rect.x, rect.y + rect.height});
        return polygon;
    }
    // Corner centres counter-clockwise from the bottom right, each arc
    // starting where the previous edge ends.
    const Vector2 centres[4] = {{rect.x + rect.width - r, rect.y + r},
                                {rect.x + rect.width - r, rect.y + rect.height - r},
                                {rect.x + r, rect.y + rect.height - r},
                                {rect.x + r, rect.y + r}};
    for (int corner = 0; corner < 4; ++corner) {
        // Corner 0 sweeps from -90 to 0 degrees, corner 1 from 0 to 90, and so on. Both ends of an
        // arc are added, so the straight edges need no corners of their own.
        const float start = -Engine::Mathf::Pi * 0.5f + static_cast<float>(corner) * Engine::Mathf::Pi * 0.5f;
        for (int step = 0; step <= segmentsPerCorner; ++step) {
            const float angle =
                start + Engine::Mathf::Pi * 0.5f * static_cast<float>(step) / static_cast<float>(segmentsPerCorner);
            polygon.Add(centres[corner] + Vector2{std::cos(angle), std::sin(angle)} * r);
        }
    }
    return polygon;
}

Polygon Ellipse(const Engine::Rect& bounds, int segments) {
    Polygon polygon;
    const int count = std::clamp(segments, 3, Polygon::kMaxPoints);
    const Vector2 centre = bounds.Center();
    const Vector2 radii = bounds.Size() * 0.5f;
    for (int i = 0; i < count; ++i) {
        const float angle = 2.0f * Engine::Mathf::Pi * static_cast<float>(i) / static_cast<float>(count);
        polygon.Add({centre.x + std::cos(angle) * radii.x, centre.y + std::sin(angle) * radii.y});
    }
    return polygon;
}

Polygon Offset(const Polygon& polygon, float distance) {
    const int count = polygon.Count();
    if (count < 3) return polygon;
    const float orientation = SignedArea(polygon) >= 0.0f ? 1.0f : -1.0f;
    float limit = std::fabs(distance);
    if (distance < 0.0f) {
        // An inset deeper than the shape is thin would turn it inside out.
        const Engine::Rect box = Bounds(polygon);
        // A 10 by 2 box allows at most 0.9, which leaves 0.2 of its height.
        limit = std::min(limit, std::min(box.width, box.height) * 0.45f);
    }
    const float signedDistance = distance < 0.0f ? -limit : limit;
    Polygon moved;
    for (int i = 0; i < count; ++i) {
        const Vector2& previous = polygon[(i + count - 1) % count];
        const Vector2& point = polygon[i];
        const Vector2& next = polygon[(i + 1) % count];
        const auto outward = [orientation](Vector2 from, Vector2 to) {
            const Vector2 edge = to - from;
            const float length = edge.Magnitude();
            if (length < 1e-6f) return Vector2{};
            return Vector2{edge.y, -edge.x} * (orientation / length);
        };
        const Vector2 average = (outward(previous, point) + outward(point, next)) * 0.5f;
        // The average of two unit normals is at most 1 long, and dividing it by its squared length
        // puts both moved edges at the full distance. At a right angle the normals (1, 0) and (0,
        // -1) average to (0.5, -0.5), squared 0.5, so the scale is 2 and the corner moves by (1,
        // -1) per unit. The cap of 4 takes over below 60 degrees.
        const float squared = average.x * average.x + average.y * average.y;
        // The mitre grows as the corner sharpens; capped so spikes stay short.
        const float scale = squared > 1e-6f ? std::min(1.0f / squared, 4.0f) : 0.0f;
        moved.Add(point + average * (scale * signedDistance));
    }
    return moved;
}

Polygon ConvexHull(const Polygon& points) {
    std::array<Vector2, Polygon::kMaxPoints> sorted{};
    const int count = points.Count();
    std::copy(points.begin(), points.end(), sorted.begin());
    std::sort(sorted.begin(), sorted.begin() + count,
              [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (count < 3) {
        Polygon few;
        for (int i = 0; i < count; ++i) few.Add(sorted[static_cast<std::size_t>(i)]);
        return few;
    }
    // Andrew's monotone chain: the lower hull left to right, then the upper one back.
    std::array<Vector2, 2 * Polygon::kMaxPoints> hull{};
    int size = 0;
    // Positive when o, a, b turn left; popping at zero as well drops repeated points and points in
    // the middle of a straight edge.
    const auto turn = [](const Vector2& o, const Vector2& a, const Vector2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    for (int i = 0; i < count; ++i) {
        const Vector2& point = sorted[static_cast<std::size_t>(i)];
        while (size >= 2 && turn(hull[static_cast<std::size_t>(size - 2)], hull[static_cast<std::size_t>(size - 1)], point) <= 0.0f) --size;
        hull[static_cast<std::size_t>(size++)] = point;
    }
    // Keeps the second pass from popping the lower hull, whose last point is also the first of the
    // upper one; that is why the loop below starts at count - 2.
    const int lowerSize = size + 1;
    for (int i = count - 2; i >= 0; --i) {
        const Vector2& point = sorted[static_cast<std::size_t>(i)];
        while (size >= lowerSize && turn(hull[static_cast<std::size_t>(size - 2)], hull[static_cast<std::size_t>(size - 1)], point) <= 0.0f) --size;
        hull[static_cast<std::size_t>(size++)] = point;
    }
    Polygon result;
    // The last point repeats the first.
    for (int i = 0; i + 1 < size; ++i) result.Add(hull[static_cast<std::size_t>(i)]);
    return result;
}

Engine::Rect Bounds(const Polygon& polygon) {
    if (polygon.Empty()) return {};
    // Starts from a real corner rather than zero, so the origin is not pulled into the box.
    Vector2 low = polygon[0];
    Vector2 high = polygon[0];
    for (const Vector2& point : polygon) {
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    return Engine::Rect::FromCorners(low, high);
}

Polygon Translated(const Polygon& polygon, Vector2 offset) {
    Polygon moved;
    for (const Vector2& point : polygon) moved.Add(point + offset);
    return moved;
}

} // namespace App

/*
 * Cuts a convex outline down to the fraction of an image that is shown. FillShape settles empty
 * and full amounts itself, then turns the corners counter-clockwise and hands them to Linear,
 * which makes one straight cut, or to Radial, which builds a sector around the centre of the
 * bounds. Radial finds the sector's two edges with Exit and picks the corners between them by
 * their AngleFrom value, so it relies on that corner order.
 */
#include "app/render/FillShape.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace App {

using Engine::Vector2;

namespace {
// The sign tells on which side of a the vector b lies; parallel vectors give zero.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Where a ray from inside a convex polygon leaves it.
std::optional<Vector2> Exit(const Polygon& shape, Vector2 from, Vector2 direction) {
    std::optional<Vector2> best;
    float nearest = 0.0f;
    for (int i = 0; i < shape.Count(); ++i) {
        const Vector2 a = shape[i];
        const Vector2 edge = shape[(i + 1) % shape.Count()] - a;
        const float denominator = Cross(direction, edge);
        // The ray runs parallel to this edge, so dividing would give no usable crossing.
        if (std::fabs(denominator) < 1e-9f) continue;
        const float along = Cross(a - from, edge) / denominator;
        const float onEdge = Cross(a - from, direction) / denominator;
        // The slack past both ends of the edge keeps a ray aimed at a corner from slipping between
        // two edges through rounding.
        if (along < 0.0f || onEdge < -1e-5f || onEdge > 1.0f + 1e-5f) continue;
        if (!best || along < nearest) {
            nearest = along;
            best = from + direction * along;
        }
    }
    return best;
}

// Angle of a point around the centre, counted counter-clockwise from
// `start` into 0..2 pi.
float AngleFrom(Vector2 centre, Vector2 point, float start) {
    const float angle = std::atan2(point.y - centre.y, point.x - centre.x) - start;
    const float turn = 2.0f * Engine::Mathf::Pi;
    // Taking off whole turns with floor also lifts negative angles: -90 degrees becomes 270.
    return angle - turn * std::floor(angle / turn);
}

FilledShape Linear(const Polygon& shape, const Engine::Rect& bounds, bool horizontal, int origin, float amount) {
    FilledShape filled;
    if (horizontal) {
        const bool fromLeft = origin != 1;
        // With x 10, width 200 and amount 0.25 the cut stands at 60 from the left or at 160 from
        // the right; an origin other than 1 counts as left.
        const float edge = fromLeft ? bounds.x + bounds.width * amount : bounds.x + bounds.width * (1.0f - amount);
        filled.outline = shape.ClippedBy({edge, 0.0f}, fromLeft ? Vector2{-1.0f, 0.0f} : Vector2{1.0f, 0.0f});
    } else {
        const bool fromBottom = origin != 1;
        const float edge = fromBottom ? bounds.y + bounds.height * amount : bounds.y + bounds.height * (1.0f - amount);
        filled.outline = shape.ClippedBy({0.0f, edge}, fromBottom ? Vector2{0.0f, -1.0f} : Vector2{0.0f, 1.0f});
    }
    return filled;
}

FilledShape Radial(const Polygon& shape, const Engine::Rect& bounds, int origin, bool clockwise, float amount) {
    FilledShape filled;
    filled.centre = bounds.Center();
    filled.fanFromCentre = true;
    const float quarter = Engine::Mathf::Pi * 0.5f;
    // Bottom, right, top, left.
    const float originAngle = -quarter + quarter * static_cast<float>(std::clamp(origin, 0, 3));
    // A clockwise quarter from the top (origin 2) has origin angle 90 degrees and sweep 90, so the
    // walk starts at 0 and covers the upper right.
    const float sweep = 2.0f * Engine::Mathf::Pi * amount;
    // Walk counter-clockwise from the sector's first edge to its last.
    const float start = clockwise ? originAngle - sweep : originAngle;
    const Vector2 centre = filled.centre;
    const auto ray = [&](float angle) { return Exit(shape, centre, {std::cos(angle), std::sin(angle)}); };
    const std::optional<Vector2> first = ray(start);
    const std::optional<Vector2> last = ray(start + sweep);
    // Without both edge points there is no sector, and the outline stays empty.
    if (!first || !last) return filled;
    filled.outline.Add(centre);
    filled.outline.Add(*first);
    // The shape's corners inside the sector, in counter-clockwise order
    // from the sector's first edge.
    int firstCorner = 0;
    // Larger than a full turn in radians, so the first corner looked at replaces it.
    float smallest = 10.0f;
    for (int i = 0; i < shape.Count(); ++i) {
        const float angle = AngleFrom(centre, shape[i], start);
        if (angle < smallest) {
            smallest = angle;
            firstCorner = i;
        }
    }
    for (int step = 0; step < shape.Count(); ++step) {
        const Vector2 corner = shape[(firstCorner + step) % shape.Count()];
        const float angle = AngleFrom(centre, corner, start);
        // A corner on either edge of the sector is left out, as the ray's end point already stands
        // there.
        if (angle > 1e-5f && angle < sweep - 1e-5f) filled.outline.Add(corner);
    }
    filled.outline.Add(*last);
    return filled;
}

// The shape with its corners counter-clockwise, as the cuts expect.
Polygon CounterClockwise(const Polygon& shape) {
    if (SignedArea(shape) >= 0.0f) return shape;
    Polygon reversed;
    for (int i = shape.Count() - 1; i >= 0; --i) reversed.Add(shape[i]);
    return reversed;
}
} // namespace

FilledShape FillShape(const Polygon& shape, const Engine::Rect& bounds, Engine::FillMethod method, Engine::FillOrigin origin,
                      bool clockwise, float amount) {
    const float fraction = std::isnan(amount) ? 0.0f : Engine::Mathf::Clamp01(amount);
    FilledShape filled;
    if (fraction <= 0.0f || shape.Count() < 3) return filled;
    // The whole shape goes back as it came, corner order included, without the fan flag.
    if (fraction >= 1.0f) {
        filled.outline = shape;
        return filled;
    }
    const Polygon ordered = CounterClockwise(shape);
    switch (method) {
    case Engine::FillMethod::Horizontal: return Linear(ordered, bounds, true, origin, fraction);
    case Engine::FillMethod::Vertical: return Linear(ordered, bounds, false, origin, fraction);
    case Engine::FillMethod::Radial360: return Radial(ordered, bounds, origin, clockwise, fraction);
    }
    return filled;
}

} // namespace App

#include "app/render/Paint.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace App {

using Engine::Vector2;

namespace {
constexpr int kMaxCorners = Polygon::kMaxPoints;

Rgba8 Transparent(Rgba8 color) { return {color.r, color.g, color.b, 0}; }

// Corners closer than half a pixel carry no visible edge of their own, and
// the normal of so short an edge is mostly rounding noise: offset by a wide
// blur it would throw a spike.
Polygon WithoutRepeats(const Polygon& polygon, const Rgba8* colors, Rgba8* keptColors) {
    Polygon kept;
    for (int i = 0; i < polygon.Count(); ++i) {
        const Vector2 step = polygon[i] - polygon[(i + 1) % polygon.Count()];
        if (step.x * step.x + step.y * step.y < 0.25f) continue;
        keptColors[kept.Count()] = colors[i];
        kept.Add(polygon[i]);
    }
    return kept;
}

// Triangulates a convex polygon (its corners at first .. first + count - 1)
// from its top corner down both sides at once, so that each triangle spans
// only the rows between two neighbouring corners. A fan would give every
// triangle the height of the whole shape, and a software rasteriser blends
// each triangle over its whole bounding box.
void Fill(DrawList& list, const Polygon& shape, int first) {
    const int count = shape.Count();
    int top = 0;
    for (int i = 1; i < count; ++i) {
        if (shape[i].y < shape[top].y) top = i;
    }
    const auto next = [count](int i) { return (i + 1) % count; };
    const auto previous = [count](int i) { return (i + count - 1) % count; };
    int left = previous(top);
    int right = next(top);
    list.AddTriangle(first + top, first + right, first + left);
    while (left != right && next(right) != left) {
        if (shape[previous(left)].y < shape[next(right)].y) {
            const int step = previous(left);
            list.AddTriangle(first + left, first + right, first + step);
            left = step;
        } else {
            const int step = next(right);
            list.AddTriangle(first + left, first + right, first + step);
            right = step;
        }
    }
}

// Joins two rings of equal length (inner at innerFirst, outer at outerFirst).
void Ring(DrawList& list, int innerFirst, int outerFirst, int count) {
    for (int i = 0; i < count; ++i) {
        const int next = (i + 1) % count;
        list.AddTriangle(innerFirst + i, outerFirst + i, outerFirst + next);
        list.AddTriangle(innerFirst + i, outerFirst + next, innerFirst + next);
    }
}

// The polygon pulled in by about `distance`. A hairline goes along the edge
// normals; a deep inset of round corners that way would cross itself (a
// swallowtail, drawn twice as dark), so it shrinks the shape towards its
// middle instead, which keeps a convex shape convex.
Polygon Inset(const Polygon& polygon, float distance) {
    if (distance <= 1.5f) return Offset(polygon, -distance);
    const Engine::Rect box = Bounds(polygon);
    const Vector2 middle = box.Center();
    const Vector2 size = box.Size();
    const float scaleX = size.x > 0.0f ? std::max(0.05f, (size.x - 2.0f * distance) / size.x) : 1.0f;
    const float scaleY = size.y > 0.0f ? std::max(0.05f, (size.y - 2.0f * distance) / size.y) : 1.0f;
    Polygon shrunk;
    for (const Vector2& point : polygon) {
        shrunk.Add({middle.x + (point.x - middle.x) * scaleX, middle.y + (point.y - middle.y) * scaleY});
    }
    return shrunk;
}

void FillWithFringe(DrawList& list, const Polygon& polygon, const Rgba8* colors, float inner, float outer) {
    Rgba8 keptColors[kMaxCorners];
    const Polygon shape = WithoutRepeats(polygon, colors, keptColors);
    const int count = shape.Count();
    if (count < 3 || std::fabs(SignedArea(shape)) < 1e-3f) return;
    if (inner + outer <= 0.0f) {
        const int first = static_cast<int>(list.Vertices().size());
        for (int i = 0; i < count; ++i) list.AddVertex(shape[i], keptColors[i]);
        Fill(list, shape, first);
        return;
    }
    const Polygon core = Inset(shape, inner);
    const Polygon rim = Offset(shape, outer);
    const int coreFirst = static_cast<int>(list.Vertices().size());
    for (int i = 0; i < count; ++i) list.AddVertex(core[i], keptColors[i]);
    const int rimFirst = static_cast<int>(list.Vertices().size());
    for (int i = 0; i < count; ++i) list.AddVertex(rim[i], Transparent(keptColors[i]));
    Fill(list, core, coreFirst);
    Ring(list, coreFirst, rimFirst, count);
}
} // namespace

void FillBand(DrawList& list, const Polygon& outer, const Polygon& inner, const Rgba8* outerColors,
              const Rgba8* innerColors, float feather) {
    const int count = outer.Count();
    if (count < 3 || inner.Count() != count) return;
    const int outerFirst = static_cast<int>(list.Vertices().size());
    for (int i = 0; i < count; ++i) list.AddVertex(outer[i], outerColors[i]);
    const int innerFirst = static_cast<int>(list.Vertices().size());
    for (int i = 0; i < count; ++i) list.AddVertex(inner[i], innerColors[i]);
    Ring(list, innerFirst, outerFirst, count);
    if (feather <= 0.0f) return;
    // The soft edge outside the band, on the outline without its near repeats.
    Rgba8 keptColors[kMaxCorners];
    const Polygon edge = WithoutRepeats(outer, outerColors, keptColors);
    if (edge.Count() < 3) return;
    const Polygon rim = Offset(edge, feather);
    const int edgeFirst = static_cast<int>(list.Vertices().size());
    for (int i = 0; i < edge.Count(); ++i) list.AddVertex(edge[i], keptColors[i]);
    const int rimFirst = static_cast<int>(list.Vertices().size());
    for (int i = 0; i < edge.Count(); ++i) list.AddVertex(rim[i], Transparent(keptColors[i]));
    Ring(list, edgeFirst, rimFirst, edge.Count());
}

void FillConvex(DrawList& list, const Polygon& polygon, Rgba8 color, float feather) {
    Rgba8 colors[kMaxCorners];
    for (int i = 0; i < polygon.Count(); ++i) colors[i] = color;
    FillConvex(list, polygon, colors, feather);
}

void FillConvex(DrawList& list, const Polygon& polygon, const Rgba8* colors, float feather) {
    FillWithFringe(list, polygon, colors, feather * 0.5f, feather * 0.5f);
}

void FillSoft(DrawList& list, const Polygon& polygon, Rgba8 color, float blur) {
    Rgba8 colors[kMaxCorners];
    for (int i = 0; i < polygon.Count(); ++i) colors[i] = color;
    const float half = std::max(blur, 1.0f) * 0.5f;
    FillWithFringe(list, polygon, colors, half, half);
}

void FillRadial(DrawList& list, Vector2 centre, Rgba8 centreColor, const Polygon& rim, Rgba8 rimColor, float feather) {
    Rgba8 colors[kMaxCorners];
    for (int i = 0; i < rim.Count(); ++i) colors[i] = rimColor;
    FillFan(list, centre, centreColor, rim, colors, feather);
}

void FillFan(DrawList& list, Vector2 centre, Rgba8 centreColor, const Polygon& outline, const Rgba8* colors, float feather) {
    const int count = outline.Count();
    if (count < 3 || std::fabs(SignedArea(outline)) < 1e-3f) return;
    const Polygon core = Offset(outline, -feather * 0.5f);
    const Polygon rim = Offset(outline, feather * 0.5f);
    const int middle = list.AddVertex(centre, centreColor);
    const int coreFirst = static_cast<int>(list.Vertices().size());
    for (int i = 0; i < count; ++i) list.AddVertex(core[i], colors[i]);
    const int rimFirst = static_cast<int>(list.Vertices().size());
    for (int i = 0; i < count; ++i) list.AddVertex(rim[i], Transparent(colors[i]));
    for (int i = 0; i < count; ++i) list.AddTriangle(middle, coreFirst + i, coreFirst + (i + 1) % count);
    Ring(list, coreFirst, rimFirst, count);
}

void FillStrip(DrawList& list, const Vector2* left, const Vector2* right, const Rgba8* colors, int count, float feather) {
    if (count < 2) return;
    const float half = feather * 0.5f;
    // Per station: the inner edge of each side's fringe, then its outer edge.
    const int first = static_cast<int>(list.Vertices().size());
    for (int i = 0; i < count; ++i) {
        const Vector2 across = left[i] - right[i];
        const float width = across.Magnitude();
        const Vector2 out = width > 1e-5f ? across / width : Vector2{};
        const float pull = std::min(half, width * 0.5f);
        list.AddVertex(left[i] - out * pull, colors[i]);
        list.AddVertex(right[i] + out * pull, colors[i]);
        list.AddVertex(left[i] + out * half, Transparent(colors[i]));
        list.AddVertex(right[i] - out * half, Transparent(colors[i]));
    }
    const auto at = [first](int station, int corner) { return first + station * 4 + corner; };
    for (int i = 0; i + 1 < count; ++i) {
        list.AddTriangle(at(i, 0), at(i, 1), at(i + 1, 1));
        list.AddTriangle(at(i, 0), at(i + 1, 1), at(i + 1, 0));
        if (feather <= 0.0f) continue;
        list.AddTriangle(at(i, 0), at(i, 2), at(i + 1, 2));
        list.AddTriangle(at(i, 0), at(i + 1, 2), at(i + 1, 0));
        list.AddTriangle(at(i, 1), at(i, 3), at(i + 1, 3));
        list.AddTriangle(at(i, 1), at(i + 1, 3), at(i + 1, 1));
    }
    if (feather <= 0.0f) return;
    // The ends fade out along the stroke.
    for (const int end : {0, count - 1}) {
        const int inward = end == 0 ? 1 : count - 2;
        const Vector2 mid = (left[end] + right[end]) * 0.5f;
        const Vector2 along = mid - (left[inward] + right[inward]) * 0.5f;
        const float length = along.Magnitude();
        if (length < 1e-5f) continue;
        const Vector2 step = along * (feather / length);
        const int a = list.AddVertex(left[end] + step, Transparent(colors[end]));
        const int b = list.AddVertex(right[end] + step, Transparent(colors[end]));
        list.AddTriangle(at(end, 0), at(end, 1), b);
        list.AddTriangle(at(end, 0), b, a);
    }
}

void FillRect(DrawList& list, const Engine::Rect& rect, Rgba8 color) {
    // Whole pixels, so that rectangles side by side neither overlap nor
    // leave a gap: a see-through colour would show either as a line.
    const float left = std::round(rect.x);
    const float top = std::round(rect.y);
    list.AddRect({left, top, std::round(rect.x + rect.width) - left, std::round(rect.y + rect.height) - top, color});
}

void FillRoundedRect(DrawList& list, const Engine::Rect& rect, float radius, Rgba8 color) {
    const float left = std::round(rect.x);
    const float top = std::round(rect.y);
    const float right = std::round(rect.x + rect.width);
    const float bottom = std::round(rect.y + rect.height);
    const float r = std::round(std::clamp(radius, 0.0f, std::min(right - left, bottom - top) * 0.5f));
    if (r < 1.0f) {
        FillRect(list, {left, top, right - left, bottom - top}, color);
        return;
    }
    // A cross of three rectangles (the middle band edge to edge, and the
    // bands between the corners above and below it) meeting on whole pixels.
    FillRect(list, {left, top + r, right - left, bottom - top - 2.0f * r}, color);
    FillRect(list, {left + r, top, right - left - 2.0f * r, r}, color);
    FillRect(list, {left + r, bottom - r, right - left - 2.0f * r, r}, color);
    const Vector2 centres[4] = {{left + r, top + r}, {right - r, top + r}, {right - r, bottom - r}, {left + r, bottom - r}};
    const int segments = std::clamp(static_cast<int>(r * 0.5f), 3, 12);
    // Left, up, right, down on the window: where each corner's arc starts.
    const Vector2 axes[4] = {{-1.0f, 0.0f}, {0.0f, -1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
    for (int corner = 0; corner < 4; ++corner) {
        // Quarter discs, each fanned from its centre; only the arc is feathered.
        const float start = Engine::Mathf::Pi * (1.0f + 0.5f * static_cast<float>(corner));
        const int middle = list.AddVertex(centres[corner], color);
        int previousInner = -1;
        int previousOuter = -1;
        for (int step = 0; step <= segments; ++step) {
            const float angle = start + Engine::Mathf::Pi * 0.5f * static_cast<float>(step) / static_cast<float>(segments);
            // The arc's ends exactly on the axes: rasterisers round corners
            // to whole pixels, and a hair off would open a gap beside the bands.
            const Vector2 direction = step == 0          ? axes[corner]
                                      : step == segments ? axes[(corner + 1) % 4]
                                                         : Vector2{std::cos(angle), std::sin(angle)};
            const int inner = list.AddVertex(centres[corner] + direction * (r - 0.5f), color);
            const int outer = list.AddVertex(centres[corner] + direction * (r + 0.5f), Transparent(color));
            if (previousInner >= 0) {
                list.AddTriangle(middle, previousInner, inner);
                list.AddTriangle(previousInner, previousOuter, outer);
                list.AddTriangle(previousInner, outer, inner);
            }
            previousInner = inner;
            previousOuter = outer;
        }
    }
}

void FillStarShaped(DrawList& list, Vector2 centre, const Polygon& outline, Rgba8 color, float feather) {
    FillRadial(list, centre, color, outline, color, feather);
}

void StrokeLine(DrawList& list, Vector2 from, Vector2 to, float width, Rgba8 color) {
    const Vector2 along = to - from;
    const float length = along.Magnitude();
    if (length < 1e-4f) return;
    const Vector2 side = Vector2{-along.y, along.x} * (width * 0.5f / length);
    Polygon band;
    band.Add(from - side);
    band.Add(to - side);
    band.Add(to + side);
    band.Add(from + side);
    FillConvex(list, band, color, 1.0f);
}

} // namespace App

#include "app/render/DepthRaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace App {

namespace {

constexpr float kNothing = std::numeric_limits<float>::max();

using Plane = ShadedTriangle::Plane;

PixelBox Clipped(const PixelBox& box, int width, int height) { return box.Intersection({0, 0, width, height}); }

float At(const Plane& plane, float x, float y) { return plane.origin + plane.dx * x + plane.dy * y; }

// The pixels of one row inside a triangle, from the three edges' limits
// on pixel centres: each edge keeps the side where the triangle is.
class Edges {
public:
    // Corners counter-clockwise on the window (y down).
    Edges(const float (&xs)[3], const float (&ys)[3]) {
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3;
            x[i] = xs[i];
            y[i] = ys[i];
            const float dy = ys[j] - ys[i];
            kind[i] = dy > 0.0f ? 1 : (dy < 0.0f ? -1 : 0);
            run[i] = xs[j] - xs[i];
            slope[i] = dy != 0.0f ? (xs[j] - xs[i]) / dy : 0.0f;
        }
    }

    // The first and one past the last pixel of row `row` inside, or an empty range.
    void Span(int row, int& first, int& end) const {
        const float centre = static_cast<float>(row) + 0.5f;
        float low = -kNothing;
        float high = kNothing;
        for (int i = 0; i < 3; ++i) {
            if (kind[i] == 0) {
                // A level edge: the row is inside only on its inner side.
                if (run[i] * (centre - y[i]) < 0.0f) {
                    first = end = 0;
                    return;
                }
                continue;
            }
            const float limit = x[i] + (centre - y[i]) * slope[i];
            if (kind[i] > 0) {
                high = std::min(high, limit);
            } else {
                low = std::max(low, limit);
            }
        }
        // Pixel centres at px + 0.5; a hair of slack closes cracks between neighbours. The
        // limits are kept within a range where truncating past an offset rounds as ceil and floor.
        constexpr float kOffset = 1 << 20;
        const float from = std::clamp(low - 0.5f - 1e-4f, -kOffset + 2.0f, kOffset);
        const float to = std::clamp(high - 0.5f + 1e-4f, -kOffset, kOffset);
        const int fromFloor = static_cast<int>(from + kOffset) - static_cast<int>(kOffset);
        first = fromFloor + (static_cast<float>(fromFloor) < from ? 1 : 0);
        end = static_cast<int>(to + kOffset) - static_cast<int>(kOffset) + 1;
    }

private:
    float x[3];
    float y[3];
    float run[3];
    float slope[3];
    int kind[3];
};

class Setup {
public:
    Setup(float ax, float ay, float bx, float by, float cx, float cy) : ax(ax), ay(ay) {
        e1x = bx - ax;
        e1y = by - ay;
        e2x = cx - ax;
        e2y = cy - ay;
        area = e1x * e2y - e1y * e2x;
    }
    [[nodiscard]] bool Degenerate() const { return std::fabs(area) < 1e-6f; }
    [[nodiscard]] Plane Of(float va, float vb, float vc) const {
        const float db = vb - va;
        const float dc = vc - va;
        Plane plane;
        plane.dx = (db * e2y - dc * e1y) / area;
        plane.dy = (dc * e1x - db * e2x) / area;
        plane.origin = va - plane.dx * ax - plane.dy * ay;
        return plane;
    }
    [[nodiscard]] bool Clockwise() const { return area < 0.0f; }

private:
    float ax;
    float ay;
    float e1x = 0.0f;
    float e1y = 0.0f;
    float e2x = 0.0f;
    float e2y = 0.0f;
    float area = 0.0f;
};

Edges EdgesOf(float ax, float ay, float bx, float by, float cx, float cy, bool clockwise) {
    // Counter-clockwise on the window (y down), so that the inside is where every edge test holds.
    if (clockwise) return Edges({ax, cx, bx}, {ay, cy, by});
    return Edges({ax, bx, cx}, {ay, by, cy});
}

std::uint32_t Pack(float r, float g, float b) {
    // Written so that not-a-number (a light turned by a broken rotation) reads as black.
    const auto channel = [](float value) {
        const float kept = value > 0.0f ? (value < 255.0f ? value : 255.0f) : 0.0f;
        return static_cast<std::uint32_t>(kept + 0.5f);
    };
    return 0xFF000000u | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

PixelBox Bounds(const float* xs, const float* ys, const PixelBox& clip) {
    const float low = std::min({xs[0], xs[1], xs[2]});
    const float high = std::max({xs[0], xs[1], xs[2]});
    const float top = std::min({ys[0], ys[1], ys[2]});
    const float bottom = std::max({ys[0], ys[1], ys[2]});
    // Outside the clip (or not a number): nothing to draw, found without rounding.
    if (!(high >= static_cast<float>(clip.x0) && low < static_cast<float>(clip.x1) && bottom >= static_cast<float>(clip.y0) &&
          top < static_cast<float>(clip.y1))) {
        return {};
    }
    // Within the clip's reach, truncating past an offset floors without a call to floor.
    constexpr float kOffset = 1 << 20;
    const auto down = [](float value, int least, int most) {
        const float kept = std::clamp(value, static_cast<float>(least) - 1.0f, static_cast<float>(most) + 1.0f);
        return static_cast<int>(kept + kOffset) - static_cast<int>(kOffset);
    };
    const PixelBox box{down(low, clip.x0, clip.x1), down(top, clip.y0, clip.y1), down(high, clip.x0, clip.x1) + 2,
                       down(bottom, clip.y0, clip.y1) + 2};
    return box.Intersection(clip);
}

void PrepareTriangle(ShadedTriangle& triangle) {
    const RasterVertex& a = triangle.corners[0];
    const RasterVertex& b = triangle.corners[1];
    const RasterVertex& c = triangle.corners[2];
    const Setup setup(a.x, a.y, b.x, b.y, c.x, c.y);
    triangle.ready = true;
    if (setup.Degenerate()) return;
    triangle.key = setup.Of(a.key, b.key, c.key);
    for (int i = 0; i < 3; ++i) {
        triangle.ambient[i] = setup.Of(a.ambient[i], b.ambient[i], c.ambient[i]);
        triangle.direct[i] = setup.Of(a.direct[i], b.direct[i], c.direct[i]);
        triangle.light[i] = setup.Of(a.light[i], b.light[i], c.light[i]);
    }
}

float ShadowAt(const ShadedTriangle& triangle, float x, float y, float spread, float reach) {
    const float depth = At(triangle.key, x, y);
    if (depth <= 0.0f) return 1.0f;
    const float inverse = 1.0f / depth;
    return triangle.shadows->Light(At(triangle.light[0], x, y) * inverse, At(triangle.light[1], x, y) * inverse,
                                   At(triangle.light[2], x, y) * inverse - triangle.shadowBias, spread, reach);
}

std::uint32_t ShadePixel(const ShadedTriangle& triangle, float x, float y, float share) {
    return Pack(At(triangle.ambient[0], x, y) + At(triangle.direct[0], x, y) * share,
                At(triangle.ambient[1], x, y) + At(triangle.direct[1], x, y) * share,
                At(triangle.ambient[2], x, y) + At(triangle.direct[2], x, y) * share);
}

} // namespace

void DepthTarget::Resize(int newWidth, int newHeight) {
    width = std::max(0, newWidth);
    height = std::max(0, newHeight);
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    colors.resize(count);
    depths.resize(count);
    triangles.resize(count);
}

void DepthTarget::Clear(const PixelBox& box, std::uint32_t color) {
    const PixelBox area = Clipped(box, width, height);
    for (int y = area.y0; y < area.y1; ++y) {
        const auto row = static_cast<std::ptrdiff_t>(y) * width;
        std::fill(colors.begin() + row + area.x0, colors.begin() + row + area.x1, color);
        std::fill(depths.begin() + row + area.x0, depths.begin() + row + area.x1, 0.0f);
        std::fill(triangles.begin() + row + area.x0, triangles.begin() + row + area.x1, kNone);
    }
}

void LightDepthMap::Resize(int newSize) {
    size = std::max(0, newSize);
    stride = size + 2 * kBorder;
    depths.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(stride), kNothing);
}

void LightDepthMap::Clear(const PixelBox& box) {
    const PixelBox area = Clipped(box, size, size);
    for (int y = area.y0; y < area.y1; ++y) {
        const auto row = static_cast<std::ptrdiff_t>(Index(0, y));
        std::fill(depths.begin() + row + area.x0, depths.begin() + row + area.x1, kNothing);
    }
}

float LightDepthMap::Light(float u, float v, float depth, float spread, float reach) const {
    if (size <= 1 || !(u > -1.0f && v > -1.0f && u < static_cast<float>(size) + 1.0f && v < static_cast<float>(size) + 1.0f)) {
        return 1.0f;
    }
    spread = std::min(spread, kMostSpread);
    const float* texels = depths.data();
    float total = 0.0f;
    // Four bilinear tests on the corners of a square around the point; the
    // border keeps every texel read inside the stored map.
    for (const float oy : {-spread, spread}) {
        for (const float ox : {-spread, spread}) {
            // Both are above -kBorder here, so truncating past an offset floors them
            // without a call to floor (which the baseline instruction set lacks).
            const float x = u + ox - 0.5f + static_cast<float>(kBorder);
            const float y = v + oy - 0.5f + static_cast<float>(kBorder);
            const int ix = static_cast<int>(x);
            const int iy = static_cast<int>(y);
            const std::size_t at = static_cast<std::size_t>(iy) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(ix);
            const float tx = x - static_cast<float>(ix);
            const float ty = y - static_cast<float>(iy);
            const auto lit = [depth, reach](float caster) { return depth <= caster || depth - caster > reach ? 1.0f : 0.0f; };
            const float litTopLeft = lit(texels[at]);
            const float litTopRight = lit(texels[at + 1]);
            const float litBottomLeft = lit(texels[at + static_cast<std::size_t>(stride)]);
            const float litBottomRight = lit(texels[at + static_cast<std::size_t>(stride) + 1]);
            const float top = litTopLeft + (litTopRight - litTopLeft) * tx;
            const float bottom = litBottomLeft + (litBottomRight - litBottomLeft) * tx;
            total += top + (bottom - top) * ty;
        }
    }
    return total * 0.25f;
}

namespace {

// Walks the rows of a triangle inside `clip`, with a value that varies linearly over
// it (given at the three corners): `row(y, first, end, value, step)` for every row
// that has pixels, `value` at the first pixel's centre and `step` from one to the next.
template <class Row>
void ForEachRow(const PixelBox& clip, const float (&xs)[3], const float (&ys)[3], const float (&values)[3], Row row) {
    const PixelBox box = Bounds(xs, ys, clip);
    if (box.Empty()) return;
    const Setup setup(xs[0], ys[0], xs[1], ys[1], xs[2], ys[2]);
    if (setup.Degenerate()) return;
    const Edges edges = EdgesOf(xs[0], ys[0], xs[1], ys[1], xs[2], ys[2], setup.Clockwise());
    const Plane plane = setup.Of(values[0], values[1], values[2]);
    for (int y = box.y0; y < box.y1; ++y) {
        int first = 0;
        int end = 0;
        edges.Span(y, first, end);
        first = std::max(first, box.x0);
        end = std::min(end, box.x1);
        if (first >= end) continue;
        row(y, first, end, At(plane, static_cast<float>(first) + 0.5f, static_cast<float>(y) + 0.5f), plane.dx);
    }
}

} // namespace

void FillDepth(DepthTarget& target, const PixelBox& clip, const RasterVertex& a, const RasterVertex& b,
               const RasterVertex& c, std::uint32_t id) {
    const float xs[3] = {a.x, b.x, c.x};
    const float ys[3] = {a.y, b.y, c.y};
    const float keys[3] = {a.key, b.key, c.key};
    ForEachRow(Clipped(clip, target.width, target.height), xs, ys, keys, [&target, id](int y, int first, int end, float depth, float step) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width);
        float* depths = target.depths.data() + row;
        std::uint32_t* owners = target.triangles.data() + row;
        for (int x = first; x < end; ++x, depth += step) {
            if (depth <= depths[x]) continue;
            depths[x] = depth;
            owners[x] = id;
        }
    });
}

void ShadeBox(DepthTarget& target, const PixelBox& box, std::vector<ShadedTriangle>& triangles, float shadowSpread,
              float shadowReach) {
    const PixelBox area = Clipped(box, target.width, target.height);
    for (int y = area.y0; y < area.y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width);
        const std::uint32_t* owners = target.triangles.data() + row;
        std::uint32_t* colors = target.colors.data() + row;
        const float cy = static_cast<float>(y) + 0.5f;
        // Shadow edges are soft over several pixels: pixels of even columns look their share
        // up, those of odd columns take the mean of their two neighbours' on the same
        // surface, whatever region they are drawn in. `known` is the share of the column
        // just looked up for the surface `knownId`.
        float known = 0.0f;
        std::uint32_t knownId = DepthTarget::kNone;
        int knownX = -2;
        for (int x = area.x0; x < area.x1; ++x) {
            const std::uint32_t id = owners[x];
            if (id == DepthTarget::kNone || id >= triangles.size()) continue;
            ShadedTriangle& triangle = triangles[id];
            if (!triangle.ready) PrepareTriangle(triangle);
            const float cx = static_cast<float>(x) + 0.5f;
            float share = 1.0f;
            if (triangle.shadows != nullptr) {
                const auto lookUp = [&](int column) {
                    if (knownId == id && knownX == column) return known;
                    known = ShadowAt(triangle, static_cast<float>(column) + 0.5f, cy, shadowSpread, shadowReach);
                    knownId = id;
                    knownX = column;
                    return known;
                };
                if ((x & 1) == 0) {
                    share = lookUp(x);
                } else {
                    const float before = lookUp(x - 1);
                    share = (before + lookUp(x + 1)) * 0.5f;
                }
            }
            colors[x] = ShadePixel(triangle, cx, cy, share);
        }
    }
}

void FillLightDepth(LightDepthMap& map, const PixelBox& clip, const float a[3], const float b[3], const float c[3]) {
    const float xs[3] = {a[0], b[0], c[0]};
    const float ys[3] = {a[1], b[1], c[1]};
    const float depths[3] = {a[2], b[2], c[2]};
    ForEachRow(Clipped(clip, map.Size(), map.Size()), xs, ys, depths, [&map](int y, int first, int end, float depth, float step) {
        for (int x = first; x < end; ++x, depth += step) map.Keep(x, y, depth);
    });
}

} // namespace App

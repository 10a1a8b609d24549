#include "app/render/DepthRaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace App {

namespace {

constexpr float kNothing = std::numeric_limits<float>::max();

PixelBox Clipped(const PixelBox& box, int width, int height) { return box.Intersection({0, 0, width, height}); }

// The pixels of one row inside a triangle, from the three edges' limits
// on pixel centres: each edge keeps the side where the triangle is.
struct Edges {
    float x[3];
    float y[3];

    // The first and one past the last pixel of row `row` inside, or an empty range.
    void Span(int row, int& first, int& end) const {
        const float centre = static_cast<float>(row) + 0.5f;
        float low = -kNothing;
        float high = kNothing;
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3;
            const float dy = y[j] - y[i];
            const float across = (x[j] - x[i]) * (centre - y[i]);
            if (dy == 0.0f) {
                if (across < 0.0f) {
                    first = end = 0;
                    return;
                }
                continue;
            }
            // Inside where across - dy * (px - x[i]) >= 0.
            const float limit = x[i] + across / dy;
            if (dy > 0.0f) {
                high = std::min(high, limit);
            } else {
                low = std::max(low, limit);
            }
        }
        // Pixel centres at px + 0.5; a hair of slack closes cracks between neighbours.
        first = static_cast<int>(std::ceil(std::max(low, -1e6f) - 0.5f - 1e-4f));
        end = static_cast<int>(std::floor(std::min(high, 1e6f) - 0.5f + 1e-4f)) + 1;
    }
};

// A value that varies linearly over the window: at (x, y) it is
// origin + dx * x + dy * y.
struct Plane {
    float origin = 0.0f;
    float dx = 0.0f;
    float dy = 0.0f;

    [[nodiscard]] float At(float x, float y) const { return origin + dx * x + dy * y; }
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
    if (clockwise) return {{ax, cx, bx}, {ay, cy, by}};
    return {{ax, bx, cx}, {ay, by, cy}};
}

std::uint32_t Pack(float r, float g, float b) {
    const auto channel = [](float value) { return static_cast<std::uint32_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f); };
    return 0xFF000000u | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

PixelBox Bounds(const float* xs, const float* ys, const PixelBox& clip) {
    const float low = std::min({xs[0], xs[1], xs[2]});
    const float high = std::max({xs[0], xs[1], xs[2]});
    const float top = std::min({ys[0], ys[1], ys[2]});
    const float bottom = std::max({ys[0], ys[1], ys[2]});
    if (!(low < 1e6f && high > -1e6f && top < 1e6f && bottom > -1e6f)) return {};
    const PixelBox box{static_cast<int>(std::floor(low)), static_cast<int>(std::floor(top)),
                       static_cast<int>(std::ceil(high)) + 1, static_cast<int>(std::ceil(bottom)) + 1};
    return box.Intersection(clip);
}

} // namespace

void DepthTarget::Resize(int newWidth, int newHeight) {
    width = std::max(0, newWidth);
    height = std::max(0, newHeight);
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    colors.resize(count);
    depths.resize(count);
}

void DepthTarget::Clear(const PixelBox& box, std::uint32_t color) {
    const PixelBox area = Clipped(box, width, height);
    for (int y = area.y0; y < area.y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        std::fill(colors.begin() + static_cast<std::ptrdiff_t>(row + area.x0),
                  colors.begin() + static_cast<std::ptrdiff_t>(row + area.x1), color);
        std::fill(depths.begin() + static_cast<std::ptrdiff_t>(row + area.x0),
                  depths.begin() + static_cast<std::ptrdiff_t>(row + area.x1), 0.0f);
    }
}

void LightDepthMap::Resize(int newSize) {
    size = std::max(0, newSize);
    depths.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), kNothing);
}

void LightDepthMap::Clear(const PixelBox& box) {
    const PixelBox area = Clipped(box, size, size);
    for (int y = area.y0; y < area.y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(size);
        std::fill(depths.begin() + static_cast<std::ptrdiff_t>(row + area.x0),
                  depths.begin() + static_cast<std::ptrdiff_t>(row + area.x1), kNothing);
    }
}

float LightDepthMap::Light(float u, float v, float depth, float spread) const {
    if (size <= 1 || !(std::fabs(u) < 1e6f && std::fabs(v) < 1e6f)) return 1.0f;
    const auto lit = [this, depth](int x, int y) {
        if (x < 0 || y < 0 || x >= size || y >= size) return 1.0f;
        return depth <= depths[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)]
                   ? 1.0f
                   : 0.0f;
    };
    // Four bilinear tests on the corners of a square around the point.
    float total = 0.0f;
    for (const float oy : {-spread, spread}) {
        for (const float ox : {-spread, spread}) {
            const float x = u + ox - 0.5f;
            const float y = v + oy - 0.5f;
            const float fx = std::floor(x);
            const float fy = std::floor(y);
            const int ix = static_cast<int>(fx);
            const int iy = static_cast<int>(fy);
            const float tx = x - fx;
            const float ty = y - fy;
            const float top = lit(ix, iy) * (1.0f - tx) + lit(ix + 1, iy) * tx;
            const float bottom = lit(ix, iy + 1) * (1.0f - tx) + lit(ix + 1, iy + 1) * tx;
            total += top * (1.0f - ty) + bottom * ty;
        }
    }
    return total * 0.25f;
}

void FillTriangle(DepthTarget& target, const PixelBox& clip, const RasterVertex& a, const RasterVertex& b,
                  const RasterVertex& c, const LightDepthMap* shadows, float shadowSpread, float shadowBias) {
    const Setup setup(a.x, a.y, b.x, b.y, c.x, c.y);
    if (setup.Degenerate()) return;
    const float xs[3] = {a.x, b.x, c.x};
    const float ys[3] = {a.y, b.y, c.y};
    const PixelBox box = Bounds(xs, ys, Clipped(clip, target.width, target.height));
    if (box.Empty()) return;
    const Edges edges = EdgesOf(a.x, a.y, b.x, b.y, c.x, c.y, setup.Clockwise());
    const Plane key = setup.Of(a.key, b.key, c.key);
    Plane ambient[3];
    Plane direct[3];
    Plane light[3];
    for (int i = 0; i < 3; ++i) {
        ambient[i] = setup.Of(a.ambient[i], b.ambient[i], c.ambient[i]);
        direct[i] = setup.Of(a.direct[i], b.direct[i], c.direct[i]);
        light[i] = setup.Of(a.light[i], b.light[i], c.light[i]);
    }
    for (int y = box.y0; y < box.y1; ++y) {
        int first = 0;
        int end = 0;
        edges.Span(y, first, end);
        first = std::max(first, box.x0);
        end = std::min(end, box.x1);
        if (first >= end) continue;
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width);
        const float cy = static_cast<float>(y) + 0.5f;
        for (int x = first; x < end; ++x) {
            const float cx = static_cast<float>(x) + 0.5f;
            const float depth = key.At(cx, cy);
            float& stored = target.depths[row + static_cast<std::size_t>(x)];
            if (depth <= stored) continue;
            stored = depth;
            float share = 1.0f;
            if (shadows != nullptr && depth > 0.0f) {
                const float inverse = 1.0f / depth;
                share = shadows->Light(light[0].At(cx, cy) * inverse, light[1].At(cx, cy) * inverse,
                                       light[2].At(cx, cy) * inverse - shadowBias, shadowSpread);
            }
            target.colors[row + static_cast<std::size_t>(x)] =
                Pack(ambient[0].At(cx, cy) + direct[0].At(cx, cy) * share, ambient[1].At(cx, cy) + direct[1].At(cx, cy) * share,
                     ambient[2].At(cx, cy) + direct[2].At(cx, cy) * share);
        }
    }
}

void FillLightDepth(LightDepthMap& map, const PixelBox& clip, const float a[3], const float b[3], const float c[3]) {
    const Setup setup(a[0], a[1], b[0], b[1], c[0], c[1]);
    if (setup.Degenerate()) return;
    const float xs[3] = {a[0], b[0], c[0]};
    const float ys[3] = {a[1], b[1], c[1]};
    const PixelBox box = Bounds(xs, ys, Clipped(clip, map.size, map.size));
    if (box.Empty()) return;
    const Edges edges = EdgesOf(a[0], a[1], b[0], b[1], c[0], c[1], setup.Clockwise());
    const Plane depth = setup.Of(a[2], b[2], c[2]);
    for (int y = box.y0; y < box.y1; ++y) {
        int first = 0;
        int end = 0;
        edges.Span(y, first, end);
        first = std::max(first, box.x0);
        end = std::min(end, box.x1);
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(map.size);
        const float cy = static_cast<float>(y) + 0.5f;
        for (int x = first; x < end; ++x) {
            float& stored = map.depths[row + static_cast<std::size_t>(x)];
            stored = std::min(stored, depth.At(static_cast<float>(x) + 0.5f, cy));
        }
    }
}

} // namespace App

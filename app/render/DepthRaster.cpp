#include "app/render/DepthRaster.h"

#include "app/render/Lanes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace App {

namespace {

constexpr float kNothing = std::numeric_limits<float>::max();

using Plane = ShadedTriangle::Plane;

PixelBox Clipped(const PixelBox& box, int width, int height) { return box.Intersection({0, 0, width, height}); }

float At(const Plane& plane, float x, float y) { return plane.origin + plane.dx * x + plane.dy * y; }

// The pixels of a row inside a triangle, from the three edges' limits on
// pixel centres: each edge keeps the side where the triangle is. Four rows
// are worked out at once, each exactly as it would be alone.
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

    // For rows `row` to `row + 3`: the first and one past the last pixel inside, or an empty range.
    void Spans(int row, std::int32_t (&first)[4], std::int32_t (&end)[4]) const {
        const Lanes::Floats centre = Lanes::Splat(static_cast<float>(row)) + Lanes::Of(0.5f, 1.5f, 2.5f, 3.5f);
        Lanes::Floats low = Lanes::Splat(-kNothing);
        Lanes::Floats high = Lanes::Splat(kNothing);
        Lanes::Ints outside = Lanes::Splat(0);
        for (int i = 0; i < 3; ++i) {
            const Lanes::Floats across = centre - Lanes::Splat(y[i]);
            if (kind[i] == 0) {
                // A level edge: a row is inside only on its inner side.
                outside = outside | Lanes::Greater(Lanes::Splat(0.0f), Lanes::Splat(run[i]) * across);
                continue;
            }
            const Lanes::Floats limit = Lanes::Splat(x[i]) + across * Lanes::Splat(slope[i]);
            if (kind[i] > 0) {
                high = Lanes::Min(limit, high);
            } else {
                low = Lanes::Max(limit, low);
            }
        }
        // Pixel centres at px + 0.5; a hair of slack closes cracks between neighbours. The
        // limits are kept within a range where truncating past an offset rounds as ceil and floor.
        constexpr float kOffset = 1 << 20;
        const Lanes::Floats from =
            Lanes::Max(Lanes::Min((low - Lanes::Splat(0.5f)) - Lanes::Splat(1e-4f), Lanes::Splat(kOffset)), Lanes::Splat(-kOffset + 2.0f));
        const Lanes::Floats to =
            Lanes::Max(Lanes::Min((high - Lanes::Splat(0.5f)) + Lanes::Splat(1e-4f), Lanes::Splat(kOffset)), Lanes::Splat(-kOffset));
        const Lanes::Ints offset = Lanes::Splat(static_cast<std::int32_t>(kOffset));
        const Lanes::Ints fromFloor = Lanes::Truncate(from + Lanes::Splat(kOffset)) - offset;
        // A true comparison is -1 in every bit: taking it away adds one.
        const Lanes::Ints firsts = fromFloor - Lanes::Greater(from, Lanes::ToFloats(fromFloor));
        const Lanes::Ints ends = Lanes::Truncate(to + Lanes::Splat(kOffset)) - offset + Lanes::Splat(1);
        Lanes::Store(first, Lanes::Select(outside, Lanes::Splat(0), firsts));
        Lanes::Store(end, Lanes::Select(outside, Lanes::Splat(0), ends));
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
    triangle.degenerate = setup.Degenerate();
    if (triangle.degenerate) return;
    triangle.key = setup.Of(a.key, b.key, c.key);
    triangle.flat = true;
    for (int i = 0; i < 3; ++i) {
        triangle.ambient[i] = setup.Of(a.ambient[i], b.ambient[i], c.ambient[i]);
        triangle.direct[i] = setup.Of(a.direct[i], b.direct[i], c.direct[i]);
        triangle.light[i] = setup.Of(a.light[i], b.light[i], c.light[i]);
        for (const Plane* plane : {&triangle.ambient[i], &triangle.direct[i]}) {
            triangle.flat = triangle.flat && plane->dx == 0.0f && plane->dy == 0.0f;
        }
    }
}

float ShadowAt(const ShadedTriangle& triangle, float x, float y, float spread, float reach) {
    const float depth = At(triangle.key, x, y);
    if (depth <= 0.0f) return 1.0f;
    const float inverse = 1.0f / depth;
    return triangle.shadows->Light(At(triangle.light[0], x, y) * inverse, At(triangle.light[1], x, y) * inverse,
                                   At(triangle.light[2], x, y) * inverse - triangle.shadowBias, spread, reach);
}

// Pixel centres of the group of four starting at column `first`.
Lanes::Floats Centres(int first) { return Lanes::Splat(static_cast<float>(first)) + Lanes::Of(0.5f, 1.5f, 2.5f, 3.5f); }

// A plane along one row: its value at the row's column 0 and its step.
struct RowOfPlane {
    RowOfPlane(const Plane& plane, float centreY) : base(Lanes::Splat(plane.origin + plane.dy * centreY)), step(Lanes::Splat(plane.dx)) {}
    [[nodiscard]] Lanes::Floats At(Lanes::Floats centres) const { return base + step * centres; }

    Lanes::Floats base;
    Lanes::Floats step;
};

// A colour channel 0..255 from a value, rounded; not-a-number (a light turned by a broken rotation) reads as black.
Lanes::Ints Channel(Lanes::Floats value) {
    const Lanes::Floats kept = Lanes::Min(Lanes::Max(value, Lanes::Splat(0.0f)), Lanes::Splat(255.0f));
    return Lanes::Truncate(kept + Lanes::Splat(0.5f));
}

// The longest run of pixels ShadeRun works on in one go, in pixels.
constexpr int kChunk = 64;
// Lookups of a row tried together for a stretch the light map's blocks show to be all lit or all dark.
constexpr int kUniformLookups = 8;

// What every shadow lookup of the triangle's row from column `first` to `last` gives, when the
// light map's blocks show at once that it is the same for all: 1 or 0; else -1. A surface's place
// and depth in the light move one way along a row, so the two ends bound those between.
float UniformShadow(const ShadedTriangle& triangle, int first, int last, float centreY, float spread, float reach) {
    float low[3] = {kNothing, kNothing, kNothing};
    float high[3] = {-kNothing, -kNothing, -kNothing};
    for (const int column : {first, last}) {
        const float x = static_cast<float>(column) + 0.5f;
        const float key = At(triangle.key, x, centreY);
        if (!(key > 0.0f)) return -1.0f;
        const float inverse = 1.0f / key;
        const float at[3] = {At(triangle.light[0], x, centreY) * inverse, At(triangle.light[1], x, centreY) * inverse,
                             At(triangle.light[2], x, centreY) * inverse - triangle.shadowBias};
        for (int i = 0; i < 3; ++i) {
            low[i] = std::min(low[i], at[i]);
            high[i] = std::max(high[i], at[i]);
        }
    }
    if (!(high[2] - low[2] < 1e6f)) return -1.0f;
    // Room for the rounding of the lookups between.
    const float slack = 1e-4f + 1e-5f * std::max(std::fabs(low[2]), std::fabs(high[2]));
    return triangle.shadows->UniformLight(low[0], low[1], high[0], high[1], low[2] - slack, high[2] + slack, spread, reach);
}

// How much light reaches each pixel of [from, to) on row `y` of the triangle, in `shares` from
// column `from & ~3`. Pixels of even columns look their share up; those of odd columns take the
// mean of their two neighbours' on the same surface. Shadow edges are soft over several pixels, so
// this halves the lookups without a visible change, and it depends only on the column.
// Returns whether every share is 1.
bool SharesOf(const ShadedTriangle& triangle, int y, int from, int to, float spread, float reach, float* shares) {
    const int groupStart = from & ~3;
    const int groupEnd = (to + 3) & ~3;
    std::fill(shares, shares + (groupEnd - groupStart), 1.0f);
    if (triangle.shadows == nullptr) return true;
    const float centreY = static_cast<float>(y) + 0.5f;
    const int firstEven = from & ~1;
    const int lastEven = ((to - 1) | 1) + 1;
    float looked[kChunk / 2 + 3];
    bool allLit = true;
    for (int column = firstEven; column <= lastEven; column += 2 * kUniformLookups) {
        const int last = std::min(lastEven, column + 2 * (kUniformLookups - 1));
        float* into = looked + (column - firstEven) / 2;
        const int count = (last - column) / 2 + 1;
        const float same = count >= 3 ? UniformShadow(triangle, column, last, centreY, spread, reach) : -1.0f;
        allLit = allLit && same == 1.0f;
        if (same >= 0.0f) {
            std::fill(into, into + count, same);
            continue;
        }
        for (int i = 0; i < count; ++i) into[i] = ShadowAt(triangle, static_cast<float>(column + 2 * i) + 0.5f, centreY, spread, reach);
    }
    if (allLit) return true;
    for (int x = from; x < to; ++x) {
        const int slot = (x - firstEven) / 2;
        shares[x - groupStart] = (x & 1) == 0 ? looked[slot] : (looked[slot] + looked[slot + 1]) * 0.5f;
    }
    return false;
}

// The packed colours of four pixels from their channels' values.
Lanes::Ints Packed(Lanes::Floats r, Lanes::Floats g, Lanes::Floats b) {
    return Lanes::Splat(static_cast<std::int32_t>(0xFF000000u)) | Lanes::ShiftLeft<16>(Channel(r)) | Lanes::ShiftLeft<8>(Channel(g)) |
           Channel(b);
}

// Colours the pixels [begin, end) of row `y`, all held by the triangle. A flat face's colour
// depends on its shadow only, and where that is full light on all of them, it is one colour.
void ShadeRun(const ShadedTriangle& triangle, int y, int begin, int end, std::uint32_t* colors, float spread, float reach) {
    const float centreY = static_cast<float>(y) + 0.5f;
    const RowOfPlane ambient[3] = {{triangle.ambient[0], centreY}, {triangle.ambient[1], centreY}, {triangle.ambient[2], centreY}};
    const RowOfPlane direct[3] = {{triangle.direct[0], centreY}, {triangle.direct[1], centreY}, {triangle.direct[2], centreY}};
    // On a flat face every plane is its origin, so these are what the planes give at any pixel.
    const Lanes::Floats flatAmbient[3] = {ambient[0].base, ambient[1].base, ambient[2].base};
    const Lanes::Floats flatDirect[3] = {direct[0].base, direct[1].base, direct[2].base};
    for (int from = begin; from < end; from += kChunk) {
        const int to = std::min(end, from + kChunk);
        const int groupStart = from & ~3;
        float shares[kChunk + 8];
        std::uint32_t shaded[kChunk + 8];
        const bool allLit = SharesOf(triangle, y, from, to, spread, reach, shares);
        if (triangle.flat && allLit) {
            const Lanes::Floats one = Lanes::Splat(1.0f);
            Lanes::Store(shaded, Packed(flatAmbient[0] + flatDirect[0] * one, flatAmbient[1] + flatDirect[1] * one,
                                        flatAmbient[2] + flatDirect[2] * one));
            std::fill(colors + from, colors + to, shaded[0]);
            continue;
        }
        for (int x = groupStart; x < to; x += 4) {
            const Lanes::Floats share = Lanes::Load(shares + (x - groupStart));
            Lanes::Ints packed;
            if (triangle.flat) {
                packed = Packed(flatAmbient[0] + flatDirect[0] * share, flatAmbient[1] + flatDirect[1] * share,
                                flatAmbient[2] + flatDirect[2] * share);
            } else {
                const Lanes::Floats centres = Centres(x);
                packed = Packed(ambient[0].At(centres) + direct[0].At(centres) * share, ambient[1].At(centres) + direct[1].At(centres) * share,
                                ambient[2].At(centres) + direct[2].At(centres) * share);
            }
            Lanes::Store(shaded + (x - groupStart), packed);
        }
        std::memcpy(colors + from, shaded + (from - groupStart), static_cast<std::size_t>(to - from) * sizeof(std::uint32_t));
    }
}

// Pixels kept or shaded again together for their shadows, in columns.
constexpr int kKeptStretch = 16;

// Whether the shadow lookups of row `y`'s pixels [from, to) of the triangle may read texels of the
// boxes. Along a row a surface's place in the light map moves one way, so the lookups of the
// stretch's two ends bound those of the pixels between.
bool ReadsLightChanges(ShadedTriangle& triangle, int y, int from, int to, float spread, const std::vector<PixelBox>& changes) {
    if (triangle.shadows == nullptr || changes.empty()) return false;
    if (!triangle.ready) PrepareTriangle(triangle);
    if (triangle.degenerate) return false;
    const float centreY = static_cast<float>(y) + 0.5f;
    // Odd columns share the lookups of the columns beside them.
    const float ends[2] = {static_cast<float>(from) - 0.5f, static_cast<float>(to) + 1.5f};
    float low[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    float high[2] = {-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    for (const float x : ends) {
        const float key = At(triangle.key, x, centreY);
        if (!(key > 0.0f)) return true;
        for (int axis = 0; axis < 2; ++axis) {
            const float at = At(triangle.light[axis], x, centreY) / key;
            if (!(std::fabs(at) < 1e6f)) return true;
            low[axis] = std::min(low[axis], at);
            high[axis] = std::max(high[axis], at);
        }
    }
    // Each lookup reads texels up to `spread` and a bilinear step from its point.
    const float reach = std::min(spread, LightDepthMap::kMostSpread) + 2.0f;
    const PixelBox read{static_cast<int>(std::floor(low[0] - reach)), static_cast<int>(std::floor(low[1] - reach)),
                        static_cast<int>(std::ceil(high[0] + reach)) + 1, static_cast<int>(std::ceil(high[1] + reach)) + 1};
    return std::any_of(changes.begin(), changes.end(), [&read](const PixelBox& change) { return !change.Intersection(read).Empty(); });
}

// Calls `shade` for each stretch of [from, to) whose pixels show another triangle than `id`.
template <class Shade>
void ShadeStale(const std::uint32_t* shown, std::uint32_t id, int from, int to, Shade& shade) {
    for (int at = from; at < to;) {
        if (shown[at] == id) {
            ++at;
            continue;
        }
        int stale = at + 1;
        while (stale < to && shown[stale] != id) ++stale;
        shade(at, stale);
        at = stale;
    }
}

} // namespace

void DepthLayer::Resize(int newWidth, int newHeight) {
    width = std::max(0, newWidth);
    height = std::max(0, newHeight);
    stride = (width + 3) & ~3;
    const auto count = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    depths.resize(count);
    triangles.resize(count);
}

void DepthLayer::Clear(const PixelBox& box) {
    const PixelBox area = Clipped(box, width, height);
    for (int y = area.y0; y < area.y1; ++y) {
        const auto row = static_cast<std::ptrdiff_t>(y) * stride;
        std::fill(depths.begin() + row + area.x0, depths.begin() + row + area.x1, 0.0f);
        std::fill(triangles.begin() + row + area.x0, triangles.begin() + row + area.x1, kNone);
    }
}

void DepthLayer::CopyFrom(const DepthLayer& from, const PixelBox& box) {
    const PixelBox area = Clipped(box, width, height);
    if (area.Empty() || from.width != width || from.height != height) return;
    for (int y = area.y0; y < area.y1; ++y) {
        const auto row = static_cast<std::ptrdiff_t>(y) * stride;
        std::copy(from.depths.begin() + row + area.x0, from.depths.begin() + row + area.x1, depths.begin() + row + area.x0);
        std::copy(from.triangles.begin() + row + area.x0, from.triangles.begin() + row + area.x1, triangles.begin() + row + area.x0);
    }
}

void DepthTarget::Resize(int newWidth, int newHeight) {
    DepthLayer::Resize(newWidth, newHeight);
    colors.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
    shown.assign(triangles.size(), kNone);
}

void LightDepthMap::Resize(int newSize) {
    size = std::max(0, newSize);
    stride = size + 2 * kBorder;
    depths.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(stride), kNothing);
    blocks = (size + kBlock - 1) / kBlock;
    blockNear.assign(static_cast<std::size_t>(blocks) * static_cast<std::size_t>(blocks), kNothing);
    blockFar.assign(blockNear.size(), kNothing);
}

void LightDepthMap::RefreshBlocks(const PixelBox& texels) {
    const PixelBox area = Clipped(texels, size, size);
    if (area.Empty()) return;
    for (int by = area.y0 / kBlock; by <= (area.y1 - 1) / kBlock; ++by) {
        for (int bx = area.x0 / kBlock; bx <= (area.x1 - 1) / kBlock; ++bx) {
            float nearest = kNothing;
            float farthest = -kNothing;
            for (int y = by * kBlock; y < std::min(size, (by + 1) * kBlock); ++y) {
                const float* row = depths.data() + Index(0, y);
                for (int x = bx * kBlock; x < std::min(size, (bx + 1) * kBlock); ++x) {
                    nearest = std::min(nearest, row[x]);
                    farthest = std::max(farthest, row[x]);
                }
            }
            const std::size_t at = static_cast<std::size_t>(by) * static_cast<std::size_t>(blocks) + static_cast<std::size_t>(bx);
            blockNear[at] = nearest;
            blockFar[at] = farthest;
        }
    }
}

float LightDepthMap::UniformLight(float u0, float v0, float u1, float v1, float near, float far, float spread, float reach) const {
    constexpr float kMixed = -1.0f;
    // Every texel a lookup at these points may read, with a texel to spare for rounding.
    const float margin = std::min(spread, kMostSpread) + 2.0f;
    const float low[2] = {u0 - margin, v0 - margin};
    const float high[2] = {u1 + margin, v1 + margin};
    const float most = static_cast<float>(size) + 8.0f;
    if (size <= 1 || !(low[0] > -8.0f && low[1] > -8.0f && high[0] < most && high[1] < most)) return kMixed;
    const int first[2] = {std::max(0, static_cast<int>(low[0] + 8.0f) - 8), std::max(0, static_cast<int>(low[1] + 8.0f) - 8)};
    const int last[2] = {std::min(size - 1, static_cast<int>(high[0])), std::min(size - 1, static_cast<int>(high[1]))};
    // Texels outside the map hold no caster, and lookups outside it are lit: darkness can only be
    // concluded inside.
    const bool inside = low[0] >= 0.0f && low[1] >= 0.0f && high[0] < static_cast<float>(size) && high[1] < static_cast<float>(size);
    if (first[0] > last[0] || first[1] > last[1]) return 1.0f;
    const int bx0 = first[0] / kBlock;
    const int bx1 = last[0] / kBlock;
    const int by0 = first[1] / kBlock;
    const int by1 = last[1] / kBlock;
    if ((bx1 - bx0 + 1) * (by1 - by0 + 1) > 16) return kMixed;
    float nearest = kNothing;
    float farthest = inside ? -kNothing : kNothing;
    // No caster nearer than the farthest point, or every caster beyond a shadow's reach: all lit.
    const auto allLit = [&] { return far <= nearest || near - farthest > reach; };
    // Every caster nearer than the nearest point and within reach of the farthest: all dark.
    const auto allDark = [&] { return inside && farthest < near && far - nearest <= reach; };
    for (int by = by0; by <= by1; ++by) {
        const std::size_t row = static_cast<std::size_t>(by) * static_cast<std::size_t>(blocks);
        for (int bx = bx0; bx <= bx1; ++bx) {
            nearest = std::min(nearest, blockNear[row + static_cast<std::size_t>(bx)]);
            farthest = std::max(farthest, blockFar[row + static_cast<std::size_t>(bx)]);
        }
        // More blocks only lower the nearest caster and raise the farthest, so an answer ruled
        // out by some of them stays ruled out.
        if (!allLit() && !allDark()) return kMixed;
    }
    if (allLit()) return 1.0f;
    if (allDark()) return 0.0f;
    return kMixed;
}

void LightDepthMap::Clear(const PixelBox& box) {
    const PixelBox area = Clipped(box, size, size);
    for (int y = area.y0; y < area.y1; ++y) {
        const auto row = static_cast<std::ptrdiff_t>(Index(0, y));
        std::fill(depths.begin() + row + area.x0, depths.begin() + row + area.x1, kNothing);
    }
}

void LightDepthMap::CopyFrom(const LightDepthMap& from, const PixelBox& box) {
    const PixelBox area = Clipped(box, size, size);
    if (area.Empty() || from.size != size) return;
    for (int y = area.y0; y < area.y1; ++y) {
        const auto row = static_cast<std::ptrdiff_t>(Index(0, y));
        std::copy(from.depths.begin() + row + area.x0, from.depths.begin() + row + area.x1, depths.begin() + row + area.x0);
    }
}

float LightDepthMap::Light(float u, float v, float depth, float spread, float reach) const {
    if (size <= 1 || !(u > -1.0f && v > -1.0f && u < static_cast<float>(size) + 1.0f && v < static_cast<float>(size) + 1.0f)) {
        return 1.0f;
    }
    spread = std::min(spread, kMostSpread);
    // Four bilinear tests on the corners of a square around the point; the border keeps every
    // texel read inside the stored map. The corners are above -kBorder here, so truncating past
    // the border floors them without a call to floor (which the baseline instruction set lacks).
    const float left = u - spread - 0.5f + static_cast<float>(kBorder);
    const float right = u + spread - 0.5f + static_cast<float>(kBorder);
    const float top = v - spread - 0.5f + static_cast<float>(kBorder);
    const float bottom = v + spread - 0.5f + static_cast<float>(kBorder);
    const int leftColumn = static_cast<int>(left);
    const int rightColumn = static_cast<int>(right);
    const int topRow = static_cast<int>(top);
    const int bottomRow = static_cast<int>(bottom);
    const auto row = [this](int at) { return depths.data() + static_cast<std::size_t>(at) * static_cast<std::size_t>(stride); };
    // Each row of texels the four tests read: the two under the left tests, the two under the right ones.
    const float* upper = row(topRow);
    const float* lower = row(bottomRow);
    const std::size_t next = static_cast<std::size_t>(stride);
    const Lanes::Floats casters[4] = {Lanes::LoadPairs(upper + leftColumn, upper + rightColumn),
                                      Lanes::LoadPairs(upper + next + leftColumn, upper + next + rightColumn),
                                      Lanes::LoadPairs(lower + leftColumn, lower + rightColumn),
                                      Lanes::LoadPairs(lower + next + leftColumn, lower + next + rightColumn)};
    const Lanes::Floats point = Lanes::Splat(depth);
    const Lanes::Floats most = Lanes::Splat(reach);
    // A texel lets the light through where its caster is no nearer than the point or beyond a shadow's reach.
    const auto lit = [&](Lanes::Floats caster) { return Lanes::LessOrEqual(point, caster) | Lanes::Greater(point - caster, most); };
    const Lanes::Ints lits[4] = {lit(casters[0]), lit(casters[1]), lit(casters[2]), lit(casters[3])};
    const Lanes::Ints allLit = lits[0] & lits[1] & lits[2] & lits[3];
    if (Lanes::All(allLit)) return 1.0f;
    if (!Lanes::Any(lits[0] | lits[1] | lits[2] | lits[3])) return 0.0f;
    const Lanes::Floats one = Lanes::Splat(1.0f);
    const float upperWeight = top - static_cast<float>(topRow);
    const float lowerWeight = bottom - static_cast<float>(bottomRow);
    const Lanes::Floats rows = Lanes::Keep(lits[0], one) * Lanes::Splat(1.0f - upperWeight) +
                               Lanes::Keep(lits[1], one) * Lanes::Splat(upperWeight) +
                               Lanes::Keep(lits[2], one) * Lanes::Splat(1.0f - lowerWeight) + Lanes::Keep(lits[3], one) * Lanes::Splat(lowerWeight);
    const float leftWeight = left - static_cast<float>(leftColumn);
    const float rightWeight = right - static_cast<float>(rightColumn);
    return Lanes::Sum(rows * Lanes::Of(1.0f - leftWeight, leftWeight, 1.0f - rightWeight, rightWeight)) * 0.25f;
}

namespace {

// Walks the rows of a triangle inside `clip`, with a value that varies linearly over it (given
// at the three corners): `row(y, first, end, plane)` for every row that has pixels.
template <class Row>
void ForEachRow(const PixelBox& clip, const float (&xs)[3], const float (&ys)[3], const float (&values)[3], Row row) {
    const PixelBox box = Bounds(xs, ys, clip);
    if (box.Empty()) return;
    const Setup setup(xs[0], ys[0], xs[1], ys[1], xs[2], ys[2]);
    if (setup.Degenerate()) return;
    const Edges edges = EdgesOf(xs[0], ys[0], xs[1], ys[1], xs[2], ys[2], setup.Clockwise());
    const Plane plane = setup.Of(values[0], values[1], values[2]);
    for (int y = box.y0; y < box.y1; y += 4) {
        std::int32_t firsts[4];
        std::int32_t ends[4];
        edges.Spans(y, firsts, ends);
        const int rows = std::min(4, box.y1 - y);
        for (int i = 0; i < rows; ++i) {
            const int first = std::max(firsts[i], box.x0);
            const int end = std::min(ends[i], box.x1);
            if (first < end) row(y + i, first, end, plane);
        }
    }
}

} // namespace

void FillDepth(DepthLayer& target, const PixelBox& clip, const RasterVertex& a, const RasterVertex& b,
               const RasterVertex& c, std::uint32_t id) {
    const float xs[3] = {a.x, b.x, c.x};
    const float ys[3] = {a.y, b.y, c.y};
    const float keys[3] = {a.key, b.key, c.key};
    const Lanes::Ints owner = Lanes::Splat(static_cast<std::int32_t>(id));
    ForEachRow(Clipped(clip, target.width, target.height), xs, ys, keys, [&target, owner](int y, int first, int end, const Plane& plane) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(target.stride);
        float* depths = target.depths.data() + row;
        std::uint32_t* owners = target.triangles.data() + row;
        const RowOfPlane depth(plane, static_cast<float>(y) + 0.5f);
        // Groups start at columns that are multiples of four whatever the span, so that a pixel's
        // depth is worked out the same way in every region it is drawn in.
        for (int x = first & ~3; x < end; x += 4) {
            const Lanes::Floats here = depth.At(Centres(x));
            const Lanes::Floats stored = Lanes::Load(depths + x);
            const Lanes::Ints nearer = Lanes::Greater(here, stored) & Lanes::Inside(x, first, end);
            if (!Lanes::Any(nearer)) continue;
            Lanes::Store(depths + x, Lanes::Select(nearer, here, stored));
            Lanes::Store(owners + x, Lanes::Select(nearer, owner, Lanes::Load(owners + x)));
        }
    });
}

ShadedPixels ShadeBox(DepthTarget& target, const PixelBox& box, TriangleTable& triangles, float shadowSpread, float shadowReach,
                      std::uint32_t background) {
    const PixelBox area = Clipped(box, target.width, target.height);
    ShadedPixels written;
    for (int y = area.y0; y < area.y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(target.stride);
        const std::uint32_t* owners = target.triangles.data() + row;
        std::uint32_t* shown = target.shown.data() + row;
        std::uint32_t* colors = target.colors.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width);
        int rowFirst = area.x1;
        int rowEnd = area.x0;
        for (int x = area.x0; x < area.x1;) {
            const std::uint32_t id = owners[x];
            int end = x + 1;
            while (end < area.x1 && owners[end] == id) ++end;
            ShadedTriangle* triangle = id == DepthLayer::kNone ? nullptr : triangles.Find(id);
            const auto shade = [&](int from, int to) {
                written.count += to - from;
                rowFirst = std::min(rowFirst, from);
                rowEnd = std::max(rowEnd, to);
                if (triangle != nullptr && !triangle->ready) PrepareTriangle(*triangle);
                if (triangle == nullptr || triangle->degenerate) {
                    std::fill(colors + from, colors + to, background);
                } else {
                    ShadeRun(*triangle, y, from, to, colors, shadowSpread, shadowReach);
                }
            };
            // Where the pixels show what they were shaded from and that is still right, they keep their colours.
            const TriangleTable::Standing standing = triangles.Keeps(id);
            if (standing == TriangleTable::Standing::Nothing) {
                shade(x, end);
                x = end;
                continue;
            }
            for (int from = x; from < end;) {
                const int to = std::min(end, (from & ~(kKeptStretch - 1)) + kKeptStretch);
                if (standing == TriangleTable::Standing::AwayFromLightChanges && triangle != nullptr &&
                    ReadsLightChanges(*triangle, y, from, to, shadowSpread, triangles.LightChanges())) {
                    shade(from, to);
                } else {
                    ShadeStale(shown, id, from, to, shade);
                }
                from = to;
            }
            x = end;
        }
        std::copy(owners + area.x0, owners + area.x1, shown + area.x0);
        if (rowFirst < rowEnd) written.box = written.box.Union({rowFirst, y, rowEnd, y + 1});
    }
    return written;
}

void FillLightDepth(LightDepthMap& map, const PixelBox& clip, const float a[3], const float b[3], const float c[3]) {
    const float xs[3] = {a[0], b[0], c[0]};
    const float ys[3] = {a[1], b[1], c[1]};
    const float depths[3] = {a[2], b[2], c[2]};
    ForEachRow(Clipped(clip, map.Size(), map.Size()), xs, ys, depths, [&map](int y, int first, int end, const Plane& plane) {
        float* texels = map.Row(y);
        const RowOfPlane depth(plane, static_cast<float>(y) + 0.5f);
        for (int x = first & ~3; x < end; x += 4) {
            const Lanes::Floats stored = Lanes::Load(texels + x);
            const Lanes::Floats nearest = Lanes::Min(depth.At(Centres(x)), stored);
            Lanes::Store(texels + x, Lanes::Select(Lanes::Inside(x, first, end), nearest, stored));
        }
    });
}

} // namespace App

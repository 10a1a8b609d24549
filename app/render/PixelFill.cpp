#include "app/render/PixelFill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace App::PixelFill {

namespace {
// Corner positions in 1/256 pixel.
constexpr int SubpixelBits = 8;
constexpr std::int64_t Subpixel = std::int64_t{1} << SubpixelBits;
constexpr std::int64_t HalfPixel = Subpixel / 2;
// Corners further out than this are pulled in, which keeps the edge sums in 64 bits.
constexpr double FarthestCorner = 1 << 20;
// Colour values in 16.16 fixed point across a triangle.
constexpr int ColourBits = 16;
constexpr double ColourOne = 1 << ColourBits;
// Steeper colour slopes than this (a sliver of a triangle) are held here.
constexpr double SteepestSlope = 255.0 * 256.0 * ColourOne;
constexpr std::uint32_t OpaqueAlpha = 0xFF000000u;

// Rounds half away from zero; inline, where std::llround is a library call.
std::int64_t Round(double value) { return static_cast<std::int64_t>(value >= 0.0 ? value + 0.5 : value - 0.5); }

struct Fixed {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

Fixed ToFixed(const DrawVertex& vertex) {
    const auto toFixed = [](float value) {
        return Round(std::clamp(static_cast<double>(value), -FarthestCorner, FarthestCorner) * static_cast<double>(Subpixel));
    };
    return {toFixed(vertex.x), toFixed(vertex.y)};
}

std::int64_t FloorDivide(std::int64_t value, std::int64_t by) {
    std::int64_t quotient = value / by;
    if (value % by != 0 && value < 0) --quotient;
    return quotient;
}

std::int64_t CeilDivide(std::int64_t value, std::int64_t by) { return -FloorDivide(-value, by); }

std::uint32_t Pack(Rgba8 color) {
    return OpaqueAlpha | (static_cast<std::uint32_t>(color.r) << 16) | (static_cast<std::uint32_t>(color.g) << 8) | color.b;
}

// Lays a colour with alpha over a pixel; both red-blue and green go two
// channels at a time. `sourceRedBlue` and `sourceGreen` are the colour's
// channels times its alpha, plus a half for rounding.
std::uint32_t Over(std::uint32_t pixel, std::uint32_t sourceRedBlue, std::uint32_t sourceGreen, std::uint32_t inverseAlpha) {
    std::uint32_t redBlue = (pixel & 0x00FF00FFu) * inverseAlpha + sourceRedBlue;
    std::uint32_t green = (pixel & 0x0000FF00u) * inverseAlpha + sourceGreen;
    // Dividing by 255: x / 255 == (x + x / 256) / 256 for every x this can be.
    redBlue = ((redBlue + ((redBlue >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    green = ((green + ((green >> 8) & 0x0000FF00u)) >> 8) & 0x0000FF00u;
    return OpaqueAlpha | redBlue | green;
}

// A colour ready to lay over pixels.
struct Layer {
    std::uint32_t redBlue = 0;
    std::uint32_t green = 0;
    std::uint32_t inverseAlpha = 0;
};

Layer LayerOf(Rgba8 color) {
    const std::uint32_t alpha = color.a;
    const std::uint32_t redBlue = ((static_cast<std::uint32_t>(color.r) << 16) | color.b) * alpha + 0x00800080u;
    const std::uint32_t green = (static_cast<std::uint32_t>(color.g) << 8) * alpha + 0x00008000u;
    return {redBlue, green, 255u - alpha};
}

void FillSpan(std::uint32_t* row, int from, int to, Rgba8 color, bool opaque) {
    if (opaque || color.a == 255) {
        std::fill(row + from, row + to, Pack(color));
        return;
    }
    if (color.a == 0) return;
    const Layer layer = LayerOf(color);
    for (int x = from; x < to; ++x) row[x] = Over(row[x], layer.redBlue, layer.green, layer.inverseAlpha);
}

// One edge of a triangle as a function of the pixel: at least `threshold`
// inside (0 or 1, so that of two triangles sharing the edge only one takes
// the pixels right on it).
struct Edge {
    std::int64_t perPixelX = 0;
    std::int64_t perPixelY = 0;
    std::int64_t atOrigin = 0;  // at the centre of pixel (0, 0)
    std::int64_t threshold = 0;
};

Edge EdgeOf(const Fixed& from, const Fixed& to) {
    const std::int64_t dx = to.x - from.x;
    const std::int64_t dy = to.y - from.y;
    Edge edge;
    edge.perPixelX = -dy * Subpixel;
    edge.perPixelY = dx * Subpixel;
    edge.atOrigin = dx * (HalfPixel - from.y) - dy * (HalfPixel - from.x);
    const bool takesItsPixels = edge.perPixelX > 0 || (edge.perPixelX == 0 && edge.perPixelY > 0);
    edge.threshold = takesItsPixels ? 0 : 1;
    return edge;
}

// Rows this wide or narrower find their span by testing each pixel, which
// costs less than the three divisions of working it out.
constexpr std::int64_t NarrowRow = 24;

// Narrows [from, to] to the pixels of a row inside all three edges, by testing them one by one.
void Scan(const Edge (&edges)[3], const std::int64_t (&atRowStart)[3], std::int64_t& from, std::int64_t& to) {
    const auto inside = [&](std::int64_t x) {
        for (int i = 0; i < 3; ++i) {
            if (atRowStart[i] + edges[i].perPixelX * x < edges[i].threshold) return false;
        }
        return true;
    };
    while (from <= to && !inside(from)) ++from;
    while (to >= from && !inside(to)) --to;
}

// Narrows [from, to] to the pixels of a row where the edge holds.
void Narrow(const Edge& edge, std::int64_t atRowStart, std::int64_t& from, std::int64_t& to) {
    if (edge.perPixelX > 0) {
        from = std::max(from, CeilDivide(edge.threshold - atRowStart, edge.perPixelX));
    } else if (edge.perPixelX < 0) {
        to = std::min(to, FloorDivide(atRowStart - edge.threshold, -edge.perPixelX));
    } else if (atRowStart < edge.threshold) {
        to = from - 1;
    }
}

// One channel across a triangle: its value at the centre of pixel (x, y)
// is (atOrigin + perPixelX * x + perPixelY * y) >> ColourBits.
struct Slope {
    std::int64_t perPixelX = 0;
    std::int64_t perPixelY = 0;
    std::int64_t atOrigin = 0;
};

Slope SlopeOf(const double (&x)[3], const double (&y)[3], const double (&value)[3], double area) {
    const double gx = ((value[1] - value[0]) * (y[2] - y[0]) - (value[2] - value[0]) * (y[1] - y[0])) / area;
    const double gy = ((value[2] - value[0]) * (x[1] - x[0]) - (value[1] - value[0]) * (x[2] - x[0])) / area;
    const double heldX = std::clamp(gx * ColourOne, -SteepestSlope, SteepestSlope);
    const double heldY = std::clamp(gy * ColourOne, -SteepestSlope, SteepestSlope);
    const double origin = value[0] + gx * (0.5 - x[0]) + gy * (0.5 - y[0]);
    Slope slope;
    slope.perPixelX = Round(heldX);
    slope.perPixelY = Round(heldY);
    // A half for rounding to the nearest value.
    slope.atOrigin = Round(std::clamp(origin, -FarthestCorner, FarthestCorner) * ColourOne) + (1 << (ColourBits - 1));
    return slope;
}

std::uint32_t Channel(std::int64_t value) {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(value >> ColourBits, 0, 255));
}

// The colours of a triangle whose corners differ, pixel by pixel.
struct Shading {
    Slope red;
    Slope green;
    Slope blue;
    Slope alpha;

    void Span(std::uint32_t* row, int y, int from, int to, bool opaque) const {
        std::int64_t r = red.atOrigin + red.perPixelX * from + red.perPixelY * y;
        std::int64_t g = green.atOrigin + green.perPixelX * from + green.perPixelY * y;
        std::int64_t b = blue.atOrigin + blue.perPixelX * from + blue.perPixelY * y;
        std::int64_t a = alpha.atOrigin + alpha.perPixelX * from + alpha.perPixelY * y;
        for (int x = from; x < to; ++x) {
            const std::uint32_t rgb = (Channel(r) << 16) | (Channel(g) << 8) | Channel(b);
            if (opaque) {
                row[x] = OpaqueAlpha | rgb;
            } else {
                const std::uint32_t coverage = Channel(a);
                const std::uint32_t redBlue = (rgb & 0x00FF00FFu) * coverage + 0x00800080u;
                const std::uint32_t greenPart = (rgb & 0x0000FF00u) * coverage + 0x00008000u;
                row[x] = Over(row[x], redBlue, greenPart, 255u - coverage);
            }
            r += red.perPixelX;
            g += green.perPixelX;
            b += blue.perPixelX;
            a += alpha.perPixelX;
        }
    }
};

Shading ShadingOf(const Fixed (&corner)[3], const Rgba8 (&color)[3]) {
    double x[3];
    double y[3];
    for (int i = 0; i < 3; ++i) {
        x[i] = static_cast<double>(corner[i].x) / static_cast<double>(Subpixel);
        y[i] = static_cast<double>(corner[i].y) / static_cast<double>(Subpixel);
    }
    const double area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    const auto slope = [&](std::uint8_t Rgba8::*channel) {
        const double values[3]{static_cast<double>(color[0].*channel), static_cast<double>(color[1].*channel),
                               static_cast<double>(color[2].*channel)};
        return SlopeOf(x, y, values, area);
    };
    return {slope(&Rgba8::r), slope(&Rgba8::g), slope(&Rgba8::b), slope(&Rgba8::a)};
}

PixelBox Within(const PixelBuffer& target, const PixelBox& clip) { return clip.Intersection(target.Bounds()); }
} // namespace

void Triangle(const PixelBuffer& target, const PixelBox& clip, const DrawVertex& a, const DrawVertex& b,
              const DrawVertex& c, bool opaque) {
    Fixed corner[3]{ToFixed(a), ToFixed(b), ToFixed(c)};
    Rgba8 color[3]{a.color, b.color, c.color};
    const auto twiceArea = [&] {
        return (corner[1].x - corner[0].x) * (corner[2].y - corner[0].y) - (corner[2].x - corner[0].x) * (corner[1].y - corner[0].y);
    };
    if (twiceArea() == 0) return;
    // Corners in the order that makes the inside positive for every edge.
    if (twiceArea() < 0) {
        std::swap(corner[1], corner[2]);
        std::swap(color[1], color[2]);
    }
    const PixelBox area = Within(target, clip);
    const auto [lowX, highX] = std::minmax({corner[0].x, corner[1].x, corner[2].x});
    const auto [lowY, highY] = std::minmax({corner[0].y, corner[1].y, corner[2].y});
    // Pixels whose centres may be inside, within the clip.
    const std::int64_t firstRow = std::max<std::int64_t>(area.y0, CeilDivide(lowY - HalfPixel, Subpixel));
    const std::int64_t lastRow = std::min<std::int64_t>(area.y1 - 1, FloorDivide(highY - HalfPixel, Subpixel));
    const std::int64_t firstColumn = std::max<std::int64_t>(area.x0, CeilDivide(lowX - HalfPixel, Subpixel));
    const std::int64_t lastColumn = std::min<std::int64_t>(area.x1 - 1, FloorDivide(highX - HalfPixel, Subpixel));
    if (firstRow > lastRow || firstColumn > lastColumn) return;

    const Edge edges[3]{EdgeOf(corner[0], corner[1]), EdgeOf(corner[1], corner[2]), EdgeOf(corner[2], corner[0])};
    const bool flat = color[0] == color[1] && color[1] == color[2];
    const Shading shading = flat ? Shading{} : ShadingOf(corner, color);
    const bool narrow = lastColumn - firstColumn < NarrowRow;
    for (std::int64_t y = firstRow; y <= lastRow; ++y) {
        std::int64_t from = firstColumn;
        std::int64_t to = lastColumn;
        const std::int64_t atRowStart[3]{edges[0].atOrigin + edges[0].perPixelY * y, edges[1].atOrigin + edges[1].perPixelY * y,
                                         edges[2].atOrigin + edges[2].perPixelY * y};
        if (narrow) {
            Scan(edges, atRowStart, from, to);
        } else {
            for (int i = 0; i < 3; ++i) Narrow(edges[i], atRowStart[i], from, to);
        }
        if (from > to) continue;
        std::uint32_t* row = target.Row(static_cast<int>(y));
        if (flat) {
            FillSpan(row, static_cast<int>(from), static_cast<int>(to) + 1, color[0], opaque);
        } else {
            shading.Span(row, static_cast<int>(y), static_cast<int>(from), static_cast<int>(to) + 1, opaque);
        }
    }
}

void Rect(const PixelBuffer& target, const PixelBox& clip, const RectDraw& rect, bool opaque) {
    // The pixels whose centres are inside.
    const auto first = [](float edge) { return static_cast<int>(std::ceil(std::clamp(edge, -1e7f, 1e7f) - 0.5f)); };
    const PixelBox covered{first(rect.x), first(rect.y), first(rect.x + rect.width), first(rect.y + rect.height)};
    const PixelBox area = Within(target, clip).Intersection(covered);
    if (area.Empty()) return;
    for (int y = area.y0; y < area.y1; ++y) FillSpan(target.Row(y), area.x0, area.x1, rect.color, opaque);
}

void Clear(const PixelBuffer& target, const PixelBox& area, Rgba8 color) {
    const PixelBox within = Within(target, area);
    if (within.Empty()) return;
    const std::uint32_t pixel = Pack(color);
    for (int y = within.y0; y < within.y1; ++y) std::fill(target.Row(y) + within.x0, target.Row(y) + within.x1, pixel);
}

void Copy(const PixelBuffer& from, const PixelBuffer& to, const PixelBox& area) {
    const PixelBox within = Within(from, Within(to, area));
    if (within.Empty()) return;
    for (int y = within.y0; y < within.y1; ++y) std::copy(from.Row(y) + within.x0, from.Row(y) + within.x1, to.Row(y) + within.x0);
}

} // namespace App::PixelFill

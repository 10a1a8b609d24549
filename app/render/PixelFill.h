#pragma once

#include "app/render/DamageTracker.h"
#include "app/render/DrawList.h"

#include <cstdint>

namespace App {

// 32-bit pixels in memory, 0xAARRGGBB (or xRGB: the top byte is left
// alone), rows `stride` pixels apart.
struct PixelBuffer {
    std::uint32_t* pixels = nullptr;
    int stride = 0;
    int width = 0;
    int height = 0;

    [[nodiscard]] constexpr PixelBox Bounds() const { return {0, 0, width, height}; }
    [[nodiscard]] std::uint32_t* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
};

// The fills a software frame is made of, drawn straight into memory. A
// pixel is covered when its centre is: inside a triangle (edges shared by
// two triangles cover each pixel once, by the top-left rule) or a
// rectangle. Colours blend across a triangle from its corners. Every pixel
// is worked out from the shape and its own position alone, never from
// where the fill started, so a frame drawn region by region is exactly the
// frame drawn whole. Opaque fills replace what is there; others lay their
// colour over it by its alpha.
namespace PixelFill {

// Fills the part of a triangle inside `clip`.
void Triangle(const PixelBuffer& target, const PixelBox& clip, const DrawVertex& a, const DrawVertex& b,
              const DrawVertex& c, bool opaque);
// Fills the part of a rectangle inside `clip`.
void Rect(const PixelBuffer& target, const PixelBox& clip, const RectDraw& rect, bool opaque);
// Sets every pixel of `area` to one opaque colour.
void Clear(const PixelBuffer& target, const PixelBox& area, Rgba8 color);
// Copies `area` of one buffer into the same place of another of the same size.
void Copy(const PixelBuffer& from, const PixelBuffer& to, const PixelBox& area);

} // namespace PixelFill

} // namespace App

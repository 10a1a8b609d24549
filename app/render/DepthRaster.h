#pragma once

#include "app/render/DamageTracker.h"

#include <cstdint>
#include <vector>

namespace App {

// A picture with a depth per pixel: 0xAARRGGBB colours row by row (the
// layout SDL calls ARGB8888) and a depth key per pixel, larger nearer.
struct DepthTarget {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> colors;
    std::vector<float> depths;

    // Keeps the capacity when the size does not grow.
    void Resize(int newWidth, int newHeight);
    // Fills the box (clipped to the target) with a colour at the far depth.
    void Clear(const PixelBox& box, std::uint32_t color);
};

// A depth map seen from the light: the distance along the light's
// direction of the nearest shadow caster per texel.
struct LightDepthMap {
    int size = 0;
    std::vector<float> depths;

    void Resize(int newSize);
    // Fills the box (clipped to the map) with "nothing there".
    void Clear(const PixelBox& box);
    // How much of the light a point with these texel coordinates and
    // depth along the light gets: 0 in full shadow, 1 in full light. The
    // tests around the point are spread over `spread` texels and blended,
    // which gives shadows a soft edge.
    [[nodiscard]] float Light(float u, float v, float depth, float spread) const;
};

// A triangle corner on the window: pixel position (top-left origin), depth
// key (1 / eye depth for perspective views), and what is interpolated.
struct RasterVertex {
    float x = 0.0f;
    float y = 0.0f;
    float key = 0.0f;
    // The colour in light's absence and what the light adds, 0..255.
    float ambient[3] = {0.0f, 0.0f, 0.0f};
    float direct[3] = {0.0f, 0.0f, 0.0f};
    // Texel coordinates and depth in the light's map, each times `key`
    // (so that they interpolate correctly in perspective).
    float light[3] = {0.0f, 0.0f, 0.0f};
};

// Draws a triangle into the target inside `clip`, keeping the nearest
// surface per pixel. With a light map, each pixel's direct light is
// scaled by how much of the light reaches it.
void FillTriangle(DepthTarget& target, const PixelBox& clip, const RasterVertex& a, const RasterVertex& b,
                  const RasterVertex& c, const LightDepthMap* shadows, float shadowSpread, float shadowBias);

// Draws a triangle's depth into the light map inside `clip`: corners are
// texel coordinates and depth along the light (x, y, z).
void FillLightDepth(LightDepthMap& map, const PixelBox& clip, const float a[3], const float b[3], const float c[3]);

} // namespace App

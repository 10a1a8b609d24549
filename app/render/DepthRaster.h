#pragma once

#include "app/render/DamageTracker.h"

#include <cstdint>
#include <vector>

namespace App {

// The nearest surface of every pixel of a window: a depth key per pixel
// (larger nearer) and the id of the triangle that covers it, in rows of
// `stride`, a whole number of groups of four, so that the inner loops work
// on four pixels at once without a row's end to mind.
struct DepthLayer {
    // No triangle covers the pixel.
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<float> depths;
    std::vector<std::uint32_t> triangles;

    // Keeps the capacity when the size does not grow.
    void Resize(int newWidth, int newHeight);
    // Sets the box (clipped to the layer) to the far depth and no triangle.
    void Clear(const PixelBox& box);
    // Takes the box (clipped to the layer) from a layer of the same size.
    void CopyFrom(const DepthLayer& from, const PixelBox& box);
};

// A picture with its depth layer: 0xAARRGGBB colours in rows of `width`
// (the layout SDL calls ARGB8888), and the triangle each colour was last
// shaded from (in rows of `stride`), so that shading a region again can
// keep the colours that are still right.
struct DepthTarget : DepthLayer {
    std::vector<std::uint32_t> colors;
    std::vector<std::uint32_t> shown;

    // Keeps the capacity when the size does not grow; a new size shows nothing.
    void Resize(int newWidth, int newHeight);
};

// A depth map seen from the light: the distance along the light's
// direction of the nearest shadow caster per texel. A border of empty
// texels around the map lets lookups near its edge skip bounds tests.
class LightDepthMap {
public:
    // The largest spread Light accepts, in texels.
    static constexpr float kMostSpread = 3.0f;

    void Resize(int newSize);
    [[nodiscard]] int Size() const noexcept { return size; }
    // Fills the box (clipped to the map) with "nothing there".
    void Clear(const PixelBox& box);
    // Takes the box (clipped to the map) from a map of the same size.
    void CopyFrom(const LightDepthMap& from, const PixelBox& box);
    // Row `y` of the map, from column 0; columns up to Size() + 2 lie
    // inside the border, so a group of four may run past the last one.
    [[nodiscard]] float* Row(int y) { return depths.data() + Index(0, y); }
    // Keeps the nearer of the stored depth and this one at a texel inside the map.
    void Keep(int x, int y, float depth) {
        float& stored = depths[Index(x, y)];
        if (depth < stored) stored = depth;
    }
    // How much of the light a point with these texel coordinates and
    // depth along the light gets: 0 in full shadow, 1 in full light. Four
    // bilinear tests on the corners of a square `spread` texels around the
    // point are blended, which gives shadows a soft edge. A caster farther
    // than `reach` along the light throws no shadow on the point.
    [[nodiscard]] float Light(float u, float v, float depth, float spread, float reach) const;
    // What Light gives at every point with texel coordinates in [u0, u1] x
    // [v0, v1] and a depth in [near, far], when that is the same for all of
    // them and the blocks of texels they read say so at once: 1 or 0; else -1.
    [[nodiscard]] float UniformLight(float u0, float v0, float u1, float v1, float near, float far, float spread, float reach) const;
    // Brings the nearest and farthest caster of the blocks over these texels up to date, after drawing them.
    void RefreshBlocks(const PixelBox& texels);

private:
    static constexpr int kBorder = 5;
    // Side of a block of texels whose nearest and farthest caster are kept.
    static constexpr int kBlock = 4;
    [[nodiscard]] std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y + kBorder) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(x + kBorder);
    }

    int size = 0;
    int stride = 0;
    std::vector<float> depths;
    int blocks = 0;
    std::vector<float> blockNear;
    std::vector<float> blockFar;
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

// A triangle waiting to be shaded where it was found nearest: its corners
// and how it takes shadows. Its interpolation planes are set up the first
// time a pixel of it is shaded.
struct ShadedTriangle {
    // A value that varies linearly over the window: origin + dx * x + dy * y.
    struct Plane {
        float origin = 0.0f;
        float dx = 0.0f;
        float dy = 0.0f;
    };

    RasterVertex corners[3];
    const LightDepthMap* shadows = nullptr;
    float shadowBias = 0.0f;
    // Set up on first use: the depth key, the ambient and direct colours and the light map coordinates.
    bool ready = false;
    // The three corners span no area: the triangle owns no pixel.
    bool degenerate = false;
    // Its colours are the same all over it (a flat face of a solid).
    bool flat = false;
    Plane key;
    Plane ambient[3];
    Plane direct[3];
    Plane light[3];
};

// Where ShadeBox finds the triangle a pixel holds, by the id FillDepth wrote.
class TriangleTable {
public:
    // The triangle with this id, or null for none.
    [[nodiscard]] virtual ShadedTriangle* Find(std::uint32_t id) = 0;
    // How much of what a triangle shaded before still stands.
    enum class Standing : std::uint8_t {
        // Nothing: the triangle, the eye or the light changed.
        Nothing,
        // Every pixel that still shows it.
        All,
        // Those whose shadow lookups read no texel of LightChanges().
        AwayFromLightChanges,
    };
    // For DepthLayer::kNone, All where the background is as it was.
    [[nodiscard]] virtual Standing Keeps(std::uint32_t id) = 0;
    // The boxes of light map texels drawn again since the colours were shaded.
    [[nodiscard]] virtual const std::vector<PixelBox>& LightChanges() const = 0;

protected:
    ~TriangleTable() = default;
};

// Draws a triangle's depth into the layer inside `clip`: where it is
// nearer than what the pixel holds, the pixel takes its depth and `id`.
void FillDepth(DepthLayer& layer, const PixelBox& clip, const RasterVertex& a, const RasterVertex& b,
               const RasterVertex& c, std::uint32_t id);

// Colours the pixels of the box from the triangle each holds (found in
// `triangles`); pixels that hold none take the background. Each pixel is
// shaded once, however many surfaces were drawn over it, and not at all
// where it still shows the triangle it was shaded from and the table keeps
// that. With a light map, a pixel's direct light is scaled by how much of
// the light reaches it. A pixel's colour depends only on its triangle and
// its place, never on the box it is shaded in, so that drawing a part of
// the window again gives what drawing all of it would.
struct ShadedPixels {
    // Around the pixels whose colour was written, and how many they were.
    PixelBox box;
    long long count = 0;
};
ShadedPixels ShadeBox(DepthTarget& target, const PixelBox& box, TriangleTable& triangles, float shadowSpread, float shadowReach,
                      std::uint32_t background);

// Draws a triangle's depth into the light map inside `clip`: corners are
// texel coordinates and depth along the light (x, y, z).
void FillLightDepth(LightDepthMap& map, const PixelBox& clip, const float a[3], const float b[3], const float c[3]);

} // namespace App

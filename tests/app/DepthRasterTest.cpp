#include "app/render/DepthRaster.h"

#include <gtest/gtest.h>

#include <random>

namespace App {
namespace {

constexpr int kMapSize = 64;
constexpr float kSpread = 1.6f;
constexpr float kReach = 1.3f;

// A rectangle of texels [x0, x1) x [y0, y1) at a depth that runs from `near` at its top-left
// corner to `far` at its bottom-right one.
void Rectangle(LightDepthMap& map, float x0, float y0, float x1, float y1, float near, float far) {
    const float middle = (near + far) * 0.5f;
    const float a[3] = {x0, y0, near};
    const float b[3] = {x1, y0, middle};
    const float c[3] = {x0, y1, middle};
    const float d[3] = {x1, y1, far};
    const PixelBox all{0, 0, kMapSize, kMapSize};
    FillLightDepth(map, all, a, b, c);
    FillLightDepth(map, all, b, d, c);
}

// A sloping floor, a table top within a shadow's reach above it and a lamp high above it,
// beyond that reach.
LightDepthMap Room() {
    LightDepthMap map;
    map.Resize(kMapSize);
    Rectangle(map, 0.0f, 0.0f, kMapSize, kMapSize, 5.0f, 5.3f);
    Rectangle(map, 6.0f, 6.0f, 40.0f, 40.0f, 4.4f, 4.45f);
    Rectangle(map, 46.0f, 44.0f, 60.0f, 60.0f, 2.0f, 2.0f);
    map.RefreshBlocks({0, 0, kMapSize, kMapSize});
    return map;
}

TEST(LightDepthMap, AStretchFoundAllLitOrAllDarkAtOnceIsSoAtEveryPointOfIt) {
    const LightDepthMap map = Room();
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-6.0f, kMapSize + 6.0f);
    // Every other stretch lies along the table's right edge, where a lookup's reach decides.
    std::uniform_real_distribution<float> edge(34.0f, 46.0f);
    std::uniform_real_distribution<float> length(0.0f, 8.0f);
    std::uniform_real_distribution<float> depth(1.5f, 6.0f);
    std::uniform_real_distribution<float> thickness(0.0f, 0.5f);
    int lit = 0;
    int dark = 0;
    int mixed = 0;
    for (int trial = 0; trial < 6000; ++trial) {
        const float u0 = trial % 2 == 0 ? place(random) : edge(random);
        const float v0 = place(random);
        const float u1 = u0 + length(random);
        const float v1 = v0 + length(random);
        const float near = depth(random);
        const float far = near + thickness(random);
        const float same = map.UniformLight(u0, v0, u1, v1, near, far, kSpread, kReach);
        if (same < 0.0f) {
            ++mixed;
            continue;
        }
        ++(same == 1.0f ? lit : dark);
        for (int i = 0; i <= 4; ++i) {
            for (int j = 0; j <= 4; ++j) {
                for (int k = 0; k <= 2; ++k) {
                    const float u = u0 + (u1 - u0) * static_cast<float>(i) / 4.0f;
                    const float v = v0 + (v1 - v0) * static_cast<float>(j) / 4.0f;
                    const float d = near + (far - near) * static_cast<float>(k) / 2.0f;
                    ASSERT_EQ(map.Light(u, v, d, kSpread, kReach), same)
                        << "stretch (" << u0 << ", " << v0 << ") to (" << u1 << ", " << v1 << "), depths " << near << " to " << far
                        << ", at (" << u << ", " << v << ") depth " << d;
                }
            }
        }
    }
    // Each answer came up often enough for the checks to mean something.
    EXPECT_GT(lit, 200);
    EXPECT_GT(dark, 20);
    EXPECT_GT(mixed, 200);
}

} // namespace
} // namespace App

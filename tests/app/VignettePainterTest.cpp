/*
 * Tests which shapes a vignette turns into and how it looks on screen. The fixture's tests call
 * PaintVignette into a draw list and inspect its vertices and rectangles, with the vignette's own
 * Coverage as the reference for their alpha. The last test goes the whole way, from a world
 * through FramePainter and Rasterizer to saved pictures, and compares a frame without the vignette
 * to one with it.
 */
#include "app/render/VignettePainter.h"

#include "app/render/DrawList.h"
#include "app/render/FramePainter.h"
#include "app/sdl/Rasterizer.h"
#include "tests/app/DemoScene.h"
#include "tests/app/OffscreenTestSupport.h"
#include "tests/support/TempFolder.h"

#include "engine/cameras/Vignette.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <optional>

namespace App::Testing {
namespace {

using Engine::Vector2;

constexpr Vector2 kWindow{540.0f, 960.0f};

class VignetteDrawing : public ::testing::Test {
protected:
    Engine::World world;
    // Members are initialised in the order they are declared, so this must stay below world, which
    // creates the component.
    Engine::Vignette& vignette = world.CreateObject("Volume").AddComponent<Engine::Vignette>();
    DrawList list;

    // Clears the list first, so a test can paint at several intensities in turn and see only the
    // latest shapes.
    void Paint() {
        list.Clear();
        PaintVignette(list, vignette, kWindow);
    }
};

TEST_F(VignetteDrawing, NothingIsAddedAtIntensityZero) {
    vignette.SetCenter({1.5f, 0.5f});
    Paint();
    EXPECT_TRUE(list.Empty());
    EXPECT_TRUE(list.Vertices().empty());
}

TEST_F(VignetteDrawing, EveryPieceCarriesTheCoverageOfItsPlace) {
    const float aspect = kWindow.x / kWindow.y;
    const auto coverAt = [&](Vector2 window) {
        // Window y runs down while the vignette's y runs up, hence the 1 - y: the window's top
        // right corner (540, 0) becomes (1, 1). The factor 255 brings the cover to the scale of a
        // vertex's alpha.
        return vignette.Coverage({window.x / kWindow.x, 1.0f - window.y / kWindow.y}, aspect) * 255.0f;
    };
    for (const float intensity : {0.1f, 0.3f, 0.6f}) {
        vignette.SetIntensity(intensity);
        vignette.SetCenter({1.5f, 0.5f});
        Paint();
        ASSERT_FALSE(list.Empty()) << intensity;
        for (const DrawVertex& vertex : list.Vertices()) {
            // Rounding to a whole alpha step is off by at most 0.5; the remaining 0.01 is room for
            // float error.
            EXPECT_NEAR(vertex.color.a, coverAt({vertex.x, vertex.y}), 0.51f) << intensity << " at " << vertex.x << ", " << vertex.y;
            EXPECT_EQ(vertex.color.r, 0);
        }
        const auto& indices = list.Indices();
        // Triangles are demanded only at 0.3; at the other two intensities the list may consist of
        // rectangles alone.
        if (intensity == 0.3f) {
            EXPECT_FALSE(indices.empty()) << "the steep cells of the mid-wipe are gradients";
        }
        // Each run of three indices is one triangle. If all its corners had alpha 0 it would cost
        // drawing time and show nothing, so at least one must be covered.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const auto alpha = [&](std::size_t k) { return list.Vertices()[static_cast<std::size_t>(indices[i + k])].color.a; };
            EXPECT_GT(alpha(0) + alpha(1) + alpha(2), 0) << "a wholly clear triangle";
        }
        // Flat pieces stand for the cover across them within a few steps
        // (most where the cover stops rising inside a cell).
        for (const RectDraw& rect : list.Rects()) {
            // A rectangle has a single alpha for its whole area, so it is compared at its middle
            // and with a wider tolerance than the vertices.
            const float middle = coverAt({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
            EXPECT_NEAR(rect.color.a, middle, 8.0f) << intensity << " at " << rect.x << ", " << rect.y;
        }
    }
}

TEST_F(VignetteDrawing, PiecesTileTheCoveredPartWithoutOverlapsOrGaps) {
    vignette.SetIntensity(0.3f);
    vignette.SetCenter({1.5f, 0.5f});
    Paint();
    // Every pixel centre of the window lies in at most one rectangle, and
    // covered pixels away from the triangles lie in exactly one.
    std::vector<int> hits(static_cast<std::size_t>(kWindow.x * kWindow.y), 0);
    for (const RectDraw& rect : list.Rects()) {
        // The counting below cuts positions down to whole pixels, so a fractional edge would make
        // the hits misleading.
        EXPECT_EQ(rect.x, std::round(rect.x));
        EXPECT_EQ(rect.height, std::round(rect.height));
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y) {
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
                // The hits are stored row by row: pixel (3, 2) is at 2 * 540 + 3 = 1083. The index
                // is not checked, so the count relies on rectangles that stay inside the window.
                ++hits[static_cast<std::size_t>(y * static_cast<int>(kWindow.x) + x)];
            }
        }
    }
    // A maximum of exactly 1 proves two things: some pixel is covered, and none is covered twice.
    EXPECT_EQ(*std::max_element(hits.begin(), hits.end()), 1);
    // A quarter of the window is 540 * 960 / 4 = 129600 pixels, and the rectangles alone must fill
    // more than that.
    EXPECT_GT(std::count(hits.begin(), hits.end(), 1), static_cast<long>(kWindow.x * kWindow.y / 4));
}

TEST_F(VignetteDrawing, ASoftVignetteLeavesTheClearMiddleUndrawn) {
    // At intensity 0.1 the corner cover rounds to nothing within about 0.15
    // of the screen around the middle.
    vignette.SetIntensity(0.1f);
    Paint();
    ASSERT_FALSE(list.Empty()) << "the edges darken";
    const Vector2 middle = kWindow * 0.5f;
    for (const DrawVertex& vertex : list.Vertices()) {
        const Vector2 offset = Vector2{vertex.x, vertex.y} - middle;
        EXPECT_GT(offset.Magnitude(), 40.0f) << "a cell at the middle was drawn: " << vertex.x << ", " << vertex.y;
    }
    for (const RectDraw& rect : list.Rects()) {
        // The right and lower edges are left out, so a middle point on the border between two
        // rectangles belongs to just one of them.
        const bool overMiddle = rect.x <= middle.x && middle.x < rect.x + rect.width && rect.y <= middle.y &&
                                middle.y < rect.y + rect.height;
        EXPECT_FALSE(overMiddle) << "a piece over the middle: " << rect.x << ", " << rect.y;
        EXPECT_LT(rect.color.a, 255) << "nothing is fully covered";
    }
}

// The camera change's wipe over the demo table: the vignette darkens the
// picture the camera took and leaves the interface over it alone.
TEST(VignetteOnScreen, AScreenshotIsDarkOnTheFarSideWhileTheInterfaceStaysOnTop) {
    Offscreen offscreen{540, 960};
    ASSERT_TRUE(offscreen.Ready());
    Engine::World world;
    world.System<Engine::Screen>().SetSize(kWindow);
    const DemoScene demo(world);
    FramePainter painter;
    DrawList list;
    Rasterizer rasterizer(*offscreen.display);
    TestSupport::TempFolder folder;
    // Draws the world as it stands at the moment of the call, so the vignette has to be created
    // between the two shots.
    const auto shoot = [&](const char* name) {
        painter.Paint(world, list);
        rasterizer.Draw(list);
        const auto file = folder.path / name;
        EXPECT_TRUE(offscreen.display->SavePng(file.string()));
        return file;
    };
    const Picture before(shoot("before.png"));

    Engine::Vignette& vignette = world.CreateObject("Volume").AddComponent<Engine::Vignette>();
    // With x at 1.5 the centre lies half a screen beyond the right edge, which makes the left side
    // the far one and the first to go dark.
    vignette.SetCenter({1.5f, 0.5f});
    vignette.SetIntensity(0.55f);
    const Picture after(shoot("after.png"));
    ASSERT_TRUE(before.Loaded() && after.Loaded());

    const Vector2 left{40.0f, 700.0f};
    const Vector2 right{520.0f, 700.0f};
    EXPECT_TRUE(LooksLike(after.Around(left), Engine::Color::Black(), 0.02f)) << "the far side is dark";
    const float rightBefore = Luminance(before.Around(right));
    const float rightAfter = Luminance(after.Around(right));
    EXPECT_LT(rightAfter, rightBefore) << "the near side darkens a little";
    EXPECT_GT(rightAfter, rightBefore * 0.05f) << "but still shows the table";
    // The demo's play button sits in the dark part.
    const Engine::GameObject* play = world.FindObject("PlayButton");
    ASSERT_NE(play, nullptr);
    const std::optional<Vector2> seen = world.System<Engine::Input>().ScreenPointOf(*play);
    ASSERT_TRUE(seen.has_value());
    // ScreenPointOf counts y from the bottom and the picture counts it from the top, so y is
    // turned over. The sample is taken 60 pixels to the left of the button's point, further
    // towards the dark side.
    const Vector2 button{seen->x - 60.0f, kWindow.y - seen->y};
    EXPECT_TRUE(LooksLike(after.Around(button), before.Around(button), 0.02f)) << "the interface is drawn over the vignette";
    // The window has 518400 pixels, so about a fifth of them must have changed.
    EXPECT_GT(after.DifferentPixels(before), 100000);
}

} // namespace
} // namespace App::Testing

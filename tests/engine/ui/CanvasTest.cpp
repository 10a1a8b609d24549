/*
 * Checks how a canvas scales with the window, converts points, lays out its children again and is
 * ordered among other canvases. The scaling cases run as parameters: a screen size goes into the
 * world's Screen, the canvas derives its scale from it, and the result is compared with the
 * expected ratio. Screen is the shared state that ties together window size, canvas scale and the
 * bottom-first list.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/World.h"
#include "engine/ui/InterfaceBuilder.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace Engine {
namespace {

struct ScalingCase {
    Vector2 screen;
    float match;
    float expectedScale;
    // GoogleTest finds this by argument-dependent lookup and prints the parameter with it instead
    // of raw bytes.
    friend void PrintTo(const ScalingCase& c, std::ostream* out) {
        *out << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
};

class CanvasScaling : public ::testing::TestWithParam<ScalingCase> {};

TEST_P(CanvasScaling, ScalesToTheScreenAndConvertsPointsBothWays) {
    const ScalingCase& given = GetParam();
    World world;
    world.System<Screen>().SetSize(given.screen);
    Canvas& canvas = CreateCanvas(world, "Interface");
    canvas.SetMatchWidthOrHeight(given.match);

    EXPECT_NEAR(canvas.ScaleFactor(), given.expectedScale, 1e-3f);
    // Canvas units times scale must give back the pixels on both axes, even for another shape than
    // the reference: 1080x1920 at 0.96 is a canvas of 1125 by 2000 units.
    EXPECT_NEAR(canvas.Size().x * canvas.ScaleFactor(), given.screen.x, 1e-2f);
    EXPECT_NEAR(canvas.Size().y * canvas.ScaleFactor(), given.screen.y, 1e-2f);

    // The screen centre is the canvas origin; the bottom-left corner is half the canvas away.
    const Vector2 centre = canvas.ScreenToCanvas(given.screen * 0.5f);
    EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-3f);
    const Vector2 corner = canvas.ScreenToCanvas({0.0f, 0.0f});
    EXPECT_NEAR(corner.x, -canvas.Size().x * 0.5f, 1e-2f);
    EXPECT_NEAR(corner.y, -canvas.Size().y * 0.5f, 1e-2f);

    for (const Vector2 point : {Vector2{0.0f, 0.0f}, Vector2{13.0f, 977.5f}, given.screen}) {
        const Vector2 back = canvas.WorldToScreen(canvas.ScreenToWorld(point));
        EXPECT_NEAR(back.x, point.x, 1e-2f);
        EXPECT_NEAR(back.y, point.y, 1e-2f);
    }
}

// Match 0 takes the width ratio and match 1 the height ratio, so 1080x1920 gives 0.96 or about
// 0.788. At 0.5 the ratios 1.778 and 0.411 give about 0.854; a plain average would give about
// 1.094.
INSTANTIATE_TEST_SUITE_P(
    ScreenSizes, CanvasScaling,
    ::testing::Values(ScalingCase{{1125.0f, 2436.0f}, 0.0f, 1.0f},   // the reference phone
                      ScalingCase{{2250.0f, 4872.0f}, 0.0f, 2.0f},   // the same shape, twice as dense
                      ScalingCase{{1080.0f, 1920.0f}, 0.0f, 0.96f},  // shorter phone, width kept
                      ScalingCase{{1080.0f, 1920.0f}, 1.0f, 1920.0f / 2436.0f},
                      // A landscape window halfway: the geometric mean of the two ratios.
                      ScalingCase{{2000.0f, 1000.0f}, 0.5f, std::sqrt((2000.0f / 1125.0f) * (1000.0f / 2436.0f))}));

TEST(Canvas, RelaysOutItsElementsWhenTheScreenChanges) {
    World world;
    Screen& screen = world.System<Screen>();
    Canvas& canvas = CreateCanvas(world, "Interface");
    RectTransform& corner = CreateElement(world, "Corner", canvas.GetTransform(), {100.0f, 100.0f});
    corner.SetAnchor({1.0f, 1.0f});
    corner.SetPivot({1.0f, 1.0f});

    // With anchor and pivot both at the top right, the element's maximum corner must equal the
    // screen size at any scale. No frame is stepped between SetSize and the read.
    for (const Vector2 size : {Vector2{1125.0f, 2436.0f}, Vector2{1440.0f, 1800.0f}, Vector2{750.0f, 1334.0f}}) {
        screen.SetSize(size);
        const Rect onScreen = corner.ScreenRect();
        EXPECT_NEAR(onScreen.Max().x, size.x, 1e-2f);
        EXPECT_NEAR(onScreen.Max().y, size.y, 1e-2f);
    }
}

TEST(Canvas, KeepsAZeroSizedWindowUsable) {
    World world;
    Screen& screen = world.System<Screen>();
    Canvas& canvas = CreateCanvas(world, "Interface");
    // A size ratio of zero would make the scale zero, and dividing by it would not give finite
    // points.
    screen.SetSize({0.0f, 0.0f});
    EXPECT_TRUE(std::isfinite(canvas.ScaleFactor()));
    EXPECT_GT(canvas.ScaleFactor(), 0.0f);
}

TEST(Canvas, OrdersCanvasesBySortOrderThenCreation) {
    World world;
    Screen& screen = world.System<Screen>();
    Canvas& popups = CreateCanvas(world, "Popups", 10);
    Canvas& hud = CreateCanvas(world, "Hud", 0);
    Canvas& overlay = CreateCanvas(world, "Overlay", 0);
    // Popups is created first, but its order of 10 puts it last; the two canvases at 0 keep their
    // creation order.
    const std::vector<Canvas*> expected{&hud, &overlay, &popups};
    EXPECT_EQ(screen.CanvasesBottomFirst(), expected);

    popups.GetGameObject().SetActive(false);
    EXPECT_EQ(screen.CanvasesBottomFirst(), (std::vector<Canvas*>{&hud, &overlay}));
}

TEST(Canvas, NestedCanvasBelongsToTheOuterOne) {
    World world;
    Canvas& outer = CreateCanvas(world, "Outer");
    GameObject& inner = CreateElement(world, "Inner", outer.GetTransform()).GetGameObject();
    inner.AddComponent<Canvas>();
    EXPECT_EQ(Canvas::Of(inner), &outer);
    EXPECT_EQ(world.System<Screen>().CanvasesBottomFirst(), (std::vector<Canvas*>{&outer}));
}

} // namespace
} // namespace Engine

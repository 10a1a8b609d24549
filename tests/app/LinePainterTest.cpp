/*
 * Checks how a line in the world becomes a ribbon in the window: a solid part from its start, then
 * faded dashes to its end. Most tests use one straight path and a fixed view, paint into a draw
 * list and examine the vertices, telling the filled part from the faded one by colour. Since the
 * path runs straight away from the eye, a depth along it corresponds to one window row, which
 * RowAt supplies as the expected value. The last test goes through a camera, the frame painter and
 * the rasterizer and looks at real pixels.
 */
#include "app/render/LinePainter.h"

#include "app/render/CameraView.h"
#include "app/render/DrawList.h"
#include "app/render/FramePainter.h"
#include "app/sdl/Rasterizer.h"
#include "tests/app/OffscreenTestSupport.h"
#include "tests/support/TempFolder.h"

#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Camera.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace App::Testing {
namespace {

using Engine::Vector2;
using Engine::Vector3;

constexpr Vector2 kWindow{540.0f, 960.0f};
constexpr Engine::Color kPathColor{0.95f, 0.80f, 0.25f, 1.0f};

// The map's view: an eye above the start of a straight path on the ground
// that runs ten units away from it, looking down at it in perspective.
class PathLine : public ::testing::Test {
protected:
    Engine::World world;
    Engine::LineRenderer& line = world.CreateObject("Path").AddComponent<Engine::LineRenderer>();
    CameraView view = CameraView::Perspective({0.0f, 6.0f, -5.0f}, Engine::Quaternion::Euler(40.0f, 0.0f, 0.0f), 60.0f,
                                              0.3f, kWindow);
    DrawList list;
    LinePainter painter;

    void SetUp() override {
        // All points have x = 0, so a place on the path is given by its z alone, and z is also the
        // length travelled from the start.
        line.SetPoints({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.5f}, {0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 7.5f}, {0.0f, 0.0f, 10.0f}});
        line.SetWidth(0.4f);
        line.GetMaterial().SetColor(kPathColor);
    }
    // The value is the unfilled share: 0 draws the whole line solid and 1 draws it all as dashes.
    // The list is cleared first so that the vertices counted afterwards come from this call alone.
    void Paint(float fillingValue) {
        line.GetMaterial().SetFloat("_FillingValue", fillingValue);
        list.Clear();
        painter.Paint(list, view, line);
    }
    // Window rows (down) where the vertices of a colour start and end.
    struct Rows {
        // Rows grow downwards, so the nearest vertex has the largest y and the farthest the
        // smallest. The starting values are the opposite extremes, which the first matching vertex
        // replaces; with a count of 0 they mean nothing, so check the count first.
        float nearest = -std::numeric_limits<float>::max();
        float farthest = std::numeric_limits<float>::max();
        int count = 0;
    };
    // Sorts vertices by exact colour: those equal to the path's own 8-bit colour are filled, and
    // other visible ones count as faded.
    Rows RowsOf(bool filled) const {
        Rows rows;
        const Rgba8 full = ToRgba8(kPathColor);
        for (const DrawVertex& vertex : list.Vertices()) {
            if (vertex.color.a == 0) continue;  // the soft fringe
            const bool isFull = vertex.color == full;
            if (isFull != filled) continue;
            rows.nearest = std::max(rows.nearest, vertex.y);
            rows.farthest = std::min(rows.farthest, vertex.y);
            ++rows.count;
        }
        return rows;
    }
    float RowAt(float z) const { return view.WorldToWindow({0.0f, 0.0f, z}).y; }
};

TEST_F(PathLine, TheFilledPartRunsFromTheStartAndTheRestIsFaded) {
    // Dashes of 0.8 and gaps of 0.6 from the start of the line: a fill that
    // ends in a gap leaves the faded part to start at the next dash.
    const struct {
        // The fill ends at 10 * (1 - value), and dashes begin at multiples of 1.4. For 0.6 that is
        // 4.0, inside the gap from 3.6 to 4.2, so the first faded dash starts at 4.2. For 0.25 it
        // is 7.5, inside the dash from 7.0 to 7.8, so fading starts right there.
        float fillingValue;
        float filledUpTo;  // depth where the fill ends
        float fadedFrom;   // depth of the first faded dash
    } cases[] = {{0.0f, 10.0f, 10.0f}, {0.25f, 7.5f, 7.5f}, {0.5f, 5.0f, 5.6f}, {0.6f, 4.0f, 4.2f}, {0.9f, 1.0f, 1.4f}};
    for (const auto& c : cases) {
        Paint(c.fillingValue);
        const Rows filled = RowsOf(true);
        ASSERT_GT(filled.count, 0) << c.fillingValue;
        EXPECT_NEAR(filled.nearest, RowAt(0.0f), 1.0f) << c.fillingValue;
        EXPECT_NEAR(filled.farthest, RowAt(c.filledUpTo), 1.0f) << c.fillingValue;
        const Rows faded = RowsOf(false);
        // Nothing is left to fade here, and Rows without vertices hold no usable rows, so the
        // checks below are skipped.
        if (c.fillingValue == 0.0f) {
            EXPECT_EQ(faded.count, 0) << "a filled line has no faded part";
            continue;
        }
        EXPECT_NEAR(faded.nearest, RowAt(c.fadedFrom), 1.0f) << c.fillingValue;
        // The last dash starts at 9.8 and is cut off at 10, so the faded part reaches the end of
        // the path.
        EXPECT_NEAR(faded.farthest, RowAt(10.0f), 1.0f) << c.fillingValue;
    }
}

TEST_F(PathLine, AnEmptyLineIsAllFadedAndOneWithoutTheValueIsFilled) {
    Paint(1.0f);
    EXPECT_EQ(RowsOf(true).count, 0);
    EXPECT_GT(RowsOf(false).count, 0);

    // A fresh material has no filling value. The painting is spelled out here because Paint would
    // set one.
    line.GetMaterial() = Engine::Material("Path", kPathColor);
    list.Clear();
    painter.Paint(list, view, line);
    EXPECT_EQ(RowsOf(false).count, 0);
    EXPECT_GT(RowsOf(true).count, 0);

    // Not a number and values below 0 both give a fully filled line, just as 0 does.
    for (const float outside : {std::numeric_limits<float>::quiet_NaN(), -3.0f}) {
        Paint(outside);
        EXPECT_EQ(RowsOf(false).count, 0) << outside;
    }
    Paint(7.0f);
    EXPECT_EQ(RowsOf(true).count, 0) << "beyond 1 is empty";
}

TEST_F(PathLine, TheUnfilledPartIsDashedAndADashKeepsOneStripAcrossABend) {
    // Of the inner control points only 7.5 falls inside a dash, the one from 7.0 to 7.8. The point
    // at 2.5 lies in the gap from 2.2 to 2.8, and 5.0 is just where the dash from 4.2 ends, so
    // neither adds a cross-section. That makes 68 vertices.
    Paint(1.0f);
    // Eight dashes in ten units (the last one cut short at 10), each a strip
    // of two cross-sections of four vertices; the dash over the control
    // point at 7.5 goes on in the same strip with one more cross-section.
    EXPECT_EQ(list.Vertices().size(), 8u * 8u + 4u);
    std::size_t blended = 0;
    for (const DrawCommand& command : list.Commands()) blended += command.opaque ? 0u : 1u;
    EXPECT_GT(blended, 0u) << "faded dashes are see-through";
}

TEST_F(PathLine, TheRibbonNarrowsWithDepthAsTheGroundDoes) {
    Paint(0.0f);
    float nearWidth = 0.0f;
    // The starting widths, 0 and the largest float, are both far from the expected values, so a
    // cross-section that is not found fails the checks below.
    float farWidth = std::numeric_limits<float>::max();
    const float nearRow = RowAt(0.0f);
    const float farRow = RowAt(10.0f);
    // Left and right edge vertices come in pairs at each cross-section.
    for (std::size_t i = 0; i + 1 < list.Vertices().size(); i += 4) {
        const DrawVertex& left = list.Vertices()[i];
        const DrawVertex& right = list.Vertices()[i + 1];
        const float width = std::fabs(left.x - right.x);
        if (std::fabs(left.y - nearRow) < 1.0f) nearWidth = width;
        if (std::fabs(left.y - farRow) < 1.0f) farWidth = width;
    }
    const float nearDepth = view.ToEye({0.0f, 0.0f, 0.0f}).z;
    const float farDepth = view.ToEye({0.0f, 0.0f, 10.0f}).z;
    // The expected width is the ribbon's 0.4 units times the pixels one unit covers at that depth,
    // allowing half a pixel.
    EXPECT_NEAR(nearWidth, 0.4f * view.PixelsPerUnit(nearDepth), 0.5f);
    EXPECT_NEAR(farWidth, 0.4f * view.PixelsPerUnit(farDepth), 0.5f);
    EXPECT_GT(nearWidth, farWidth * 1.5f);
}

TEST_F(PathLine, APathThatRunsBehindTheEyeDrawsOnlyWhatIsInFront) {
    // The eye stands at z = -5, so this path starts behind it. Projecting points there without
    // cutting the line would divide by a depth near or below zero.
    line.SetPoints({{0.0f, 0.0f, -20.0f}, {0.0f, 0.0f, 10.0f}});
    Paint(0.5f);
    ASSERT_FALSE(list.Vertices().empty());
    for (const DrawVertex& vertex : list.Vertices()) {
        ASSERT_TRUE(std::isfinite(vertex.x) && std::isfinite(vertex.y));
        EXPECT_GT(vertex.y, -kWindow.y * 2.0f);
        // The limit downwards is generous because the ground close to the eye projects far below
        // the window.
        EXPECT_LT(vertex.y, kWindow.y * 50.0f);
    }
}

TEST_F(PathLine, BadLinesDrawNothingAndAHairlineStaysFewDashes) {
    const struct {
        const char* name;
        std::vector<Vector3> points;
        float width;
    } cases[] = {
        {"one point", {{0.0f, 0.0f, 0.0f}}, 0.4f},
        {"one place twice", {{1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 1.0f}}, 0.4f},
        {"no width", {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 4.0f}}, 0.0f},
        {"infinite point", {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, std::numeric_limits<float>::infinity()}}, 0.4f},
    };
    for (const auto& c : cases) {
        line.SetPoints(c.points);
        line.SetWidth(c.width);
        Paint(0.5f);
        EXPECT_TRUE(list.Vertices().empty()) << c.name;
    }
    // Dashes every 1.4 units would come to 715 here, or 5720 vertices at eight each. The limit of
    // 4000 allows fewer than 500 such dashes, however thin the line is.
    line.SetPoints({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1000.0f}});
    line.SetWidth(1e-6f);
    Paint(1.0f);
    EXPECT_LT(list.Vertices().size(), 4000u);
}

TEST(PathLineOnScreen, AScreenshotShowsTheFilledColourThenFadedDashesOverTheGround) {
    Offscreen offscreen{540, 960};
    ASSERT_TRUE(offscreen.Ready());
    Engine::World world;
    world.System<Engine::Screen>().SetSize(kWindow);
    Engine::GameObject& eye = world.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    Engine::Camera& camera = eye.AddComponent<Engine::Camera>();
    camera.SetBackgroundColor({0.20f, 0.45f, 0.30f, 1.0f});
    eye.GetTransform().SetPosition({0.0f, 6.0f, -5.0f});
    eye.GetTransform().SetEulerAngles({40.0f, 0.0f, 0.0f});
    Engine::LineRenderer& path = world.CreateObject("Path").AddComponent<Engine::LineRenderer>();
    path.SetPoints({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}});
    path.SetWidth(0.5f);
    path.GetMaterial().SetColor(kPathColor);
    // Half of the ten units is filled, so the colour is solid up to z = 5 and the samples at 6.0
    // and 6.65 lie in the dashed part.
    path.GetMaterial().SetFloat("_FillingValue", 0.5f);

    FramePainter painter;
    DrawList list;
    Rasterizer rasterizer(*offscreen.display);
    painter.Paint(world, list);
    rasterizer.Draw(list);
    TestSupport::TempFolder folder;
    const auto file = folder.path / "path.png";
    ASSERT_TRUE(offscreen.display->SavePng(file.string()));
    const Picture picture(file);
    ASSERT_TRUE(picture.Loaded());

    // Built from the same camera and window size as the painted frame, so that points on the path
    // can be turned into the pixels to sample.
    const CameraView view = CameraView::Of(camera, kWindow);
    EXPECT_TRUE(LooksLike(picture.Around(view.WorldToWindow({0.0f, 0.0f, 2.0f})), kPathColor));
    const Engine::Color dash = picture.Around(view.WorldToWindow({0.0f, 0.0f, 6.0f}));
    const Engine::Color gap = picture.Around(view.WorldToWindow({0.0f, 0.0f, 6.65f}));
    EXPECT_FALSE(LooksLike(dash, kPathColor, 0.15f)) << "the unfilled part is faded";
    // Together with the check before it, this places the dash's colour between the full one and
    // the background.
    EXPECT_FALSE(LooksLike(dash, camera.BackgroundColor(), 0.05f)) << "but still seen";
    EXPECT_TRUE(LooksLike(gap, camera.BackgroundColor(), 0.03f)) << "between dashes the ground shows";
}

} // namespace
} // namespace App::Testing

// The software fills: every covered pixel once, corner colours blended
// across, and the same pixels whether a frame is drawn whole or in pieces.
#include "app/render/PixelFill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace App {
namespace {

// Passed to Clear, so an emptied area holds the same 0xFF000000 that a new canvas starts with.
constexpr Rgba8 kBlack{0, 0, 0, 255};

// The buffer points into this object's own pixel vector, so a copied Canvas would still draw into
// the original's pixels.
class Canvas {
public:
    // Every pixel starts as opaque black, so an untouched pixel reads 0 in both red and blue. Rows
    // lie end to end, with the stride equal to the width.
    Canvas(int width, int height) : pixels(static_cast<std::size_t>(width * height), 0xFF000000u), buffer{pixels.data(), width, width, height} {}
    [[nodiscard]] std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * buffer.stride + x)]; }
    // Red sits in bits 16 to 23 and blue in the lowest eight, so 0xFF800000 reads as red 128 and
    // blue 0.
    [[nodiscard]] int Red(int x, int y) const { return static_cast<int>((At(x, y) >> 16) & 0xFFu); }
    [[nodiscard]] int Blue(int x, int y) const { return static_cast<int>(At(x, y) & 0xFFu); }

    // Must stay declared before the buffer: members are initialised in declaration order, and the
    // buffer takes this vector's data pointer.
    std::vector<std::uint32_t> pixels;
    PixelBuffer buffer;
};

DrawVertex Corner(float x, float y, Rgba8 color) { return {x, y, color}; }

TEST(PixelFill, TwoTrianglesOfASquareCoverEachPixelOnce) {
    Canvas canvas(40, 40);
    // Half-transparent red: a pixel covered twice would be redder than the rest.
    const Rgba8 half{255, 0, 0, 128};
    // The corners run in order round the square, so a to c is the diagonal both triangles share.
    // Pixels along it are the ones at risk of being drawn twice.
    const DrawVertex a = Corner(5.3f, 4.7f, half);
    const DrawVertex b = Corner(30.6f, 6.1f, half);
    const DrawVertex c = Corner(28.2f, 33.9f, half);
    const DrawVertex d = Corner(7.5f, 31.4f, half);
    PixelFill::Triangle(canvas.buffer, canvas.buffer.Bounds(), a, b, c, false);
    PixelFill::Triangle(canvas.buffer, canvas.buffer.Bounds(), a, c, d, false);
    int covered = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const int red = canvas.Red(x, y);
            // One layer over black gives 255 * 128 / 255 = 128; a second would add about half of
            // the remaining 127 and give roughly 192.
            ASSERT_TRUE(red == 0 || red == 128) << "pixel " << x << ", " << y << " is " << red;
            covered += red == 128 ? 1 : 0;
        }
    }
    // The quadrilateral's area, give or take its rim.
    EXPECT_NEAR(covered, 657, 40);
    EXPECT_EQ(canvas.Red(18, 18), 128);
    EXPECT_EQ(canvas.Red(2, 2), 0);
}

TEST(PixelFill, CornerColoursBlendAcrossATriangle) {
    Canvas canvas(101, 101);
    // Both left corners are red, so the blend depends on x alone. Pixel 50 has its centre at 50.5,
    // which makes blue 255 * 0.505 = 129 and red 126.
    PixelFill::Triangle(canvas.buffer, canvas.buffer.Bounds(), Corner(0, 0, {255, 0, 0, 255}), Corner(100, 0, {0, 0, 255, 255}),
                        Corner(0, 100, {255, 0, 0, 255}), true);
    EXPECT_GE(canvas.Red(1, 1), 250);
    EXPECT_LE(canvas.Blue(1, 1), 5);
    EXPECT_GE(canvas.Blue(97, 1), 240);
    EXPECT_NEAR(canvas.Red(50, 10), 126, 3) << "halfway across, half of each";
    EXPECT_NEAR(canvas.Blue(50, 10), 129, 3);
}

TEST(PixelFill, RectanglesCoverThePixelsWhoseCentresAreInside) {
    Canvas canvas(20, 20);
    // Column 7 is covered from 7.0 to 7.4, but its centre at 7.5 is outside, so it must stay
    // black.
    PixelFill::Rect(canvas.buffer, canvas.buffer.Bounds(), {2.4f, 3.6f, 5.0f, 2.0f, {255, 0, 0, 255}}, true);
    // x 2.4 .. 7.4 holds the centres of 2..6, y 3.6 .. 5.6 those of 4 and 5.
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x <= 6 && y >= 4 && y <= 5;
            EXPECT_EQ(canvas.Red(x, y), inside ? 255 : 0) << x << ", " << y;
        }
    }
}

TEST(PixelFill, AFrameDrawnInPiecesIsTheFrameDrawnWhole) {
    // The fixed seed repeats the same shapes from run to run, so a failure can be reproduced.
    std::mt19937 random(7);
    // The range reaches past the 120 pixel canvas on both ends, so many shapes are cut by its
    // edges.
    std::uniform_real_distribution<float> where(-20.0f, 140.0f);
    std::uniform_int_distribution<int> channel(0, 255);
    const auto colour = [&] {
        return Rgba8{static_cast<std::uint8_t>(channel(random)), static_cast<std::uint8_t>(channel(random)),
                     static_cast<std::uint8_t>(channel(random)), static_cast<std::uint8_t>(channel(random))};
    };
    struct Shape {
        DrawVertex a, b, c;
        bool opaque;
    };
    std::vector<Shape> shapes;
    for (int i = 0; i < 60; ++i) {
        // The order in which Corner's arguments are evaluated is left to the compiler, so shapes
        // may differ between builds. Both drawings use this one stored list, so the comparison
        // holds regardless.
        shapes.push_back({Corner(where(random), where(random), colour()), Corner(where(random), where(random), colour()),
                          Corner(where(random), where(random), colour()), i % 3 == 0});
    }
    // Blending depends on order, so each piece repeats the whole sequence. A Clear or fill that
    // left its area would damage pieces already finished.
    const auto draw = [&](Canvas& canvas, const PixelBox& area) {
        PixelFill::Clear(canvas.buffer, area, kBlack);
        for (const Shape& shape : shapes) PixelFill::Triangle(canvas.buffer, area, shape.a, shape.b, shape.c, shape.opaque);
        PixelFill::Rect(canvas.buffer, area, {10.5f, 70.25f, 77.0f, 13.5f, {20, 200, 90, 140}}, false);
    };
    Canvas whole(120, 120);
    draw(whole, whole.buffer.Bounds());
    Canvas pieces(120, 120);
    // Neither 17 nor 23 divides 120: the last row of pieces spans 119 to 136 and the last column
    // 115 to 138, so the fills must also cut areas to the buffer.
    for (int y = 0; y < 120; y += 17) {
        for (int x = 0; x < 120; x += 23) draw(pieces, {x, y, x + 23, y + 17});
    }
    // Exact equality means a colour may not depend on where the area begins, not even by one
    // rounding step.
    EXPECT_EQ(pieces.pixels, whole.pixels);
}

TEST(PixelFill, CopyAndClearStayInsideTheirArea) {
    Canvas from(8, 8);
    PixelFill::Clear(from.buffer, from.buffer.Bounds(), {9, 9, 9, 255});
    Canvas to(8, 8);
    // The box is left, top, right, bottom with the last two excluded: columns 2 and 3, rows 2 to
    // 4. Pixel (3, 4) is therefore the last one copied.
    PixelFill::Copy(from.buffer, to.buffer, {2, 2, 4, 5});
    EXPECT_EQ(to.Red(2, 2), 9);
    EXPECT_EQ(to.Red(3, 4), 9);
    EXPECT_EQ(to.Red(4, 4), 0);
    EXPECT_EQ(to.Red(3, 5), 0);
    PixelFill::Clear(to.buffer, {-5, -5, 100, 1}, {1, 1, 1, 255});
    EXPECT_EQ(to.Red(7, 0), 1) << "an area past the edges is cut to the buffer";
    EXPECT_EQ(to.Red(7, 1), 0);
}

} // namespace
} // namespace App

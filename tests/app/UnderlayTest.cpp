// A picture under the items (a rendered view) that changes in small boxes:
// the frame is drawn again only there, and it is the frame drawn whole.
#include "app/render/DrawList.h"
#include "app/sdl/Display.h"
#include "app/sdl/Rasterizer.h"
#include "tests/app/OffscreenTestSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace App::Testing {
namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 300;

// A picture with a colour per band of rows, and a box painted over it later.
class View {
public:
    // Bits 8 to 15 hold the row number modulo 256, so row 299 gets 43. Neighbouring rows therefore
    // differ, and a box redrawn from the wrong row would show up in the comparison.
    View() : pixels(static_cast<std::size_t>(kWidth * kHeight)) {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) At(x, y) = 0xFF000000u | static_cast<std::uint32_t>(y % 256) << 8 | 0x40u;
        }
    }
    std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y * kWidth + x)]; }
    // The box is half-open: column x1 and row y1 stay as they were. Nothing is clipped, so the box
    // must lie within the picture.
    void Paint(const PixelBox& box, std::uint32_t colour) {
        for (int y = box.y0; y < box.y1; ++y) {
            for (int x = box.x0; x < box.x1; ++x) At(x, y) = colour;
        }
    }
    // The pixels are handed over by pointer, so the view must stay alive and its vector must not
    // be resized while the result is in use.
    [[nodiscard]] Underlay Changed(const std::vector<PixelBox>* changed) { return {{pixels.data(), kWidth, kWidth, kHeight}, changed}; }

    std::vector<std::uint32_t> pixels;
};

// An item over the picture: a half-transparent square, and a label.
void Items(DrawList& list, const std::string& label) {
    list.Clear();
    list.BeginItem();
    const Rgba8 veil{250, 250, 250, 128};
    const int a = list.AddVertex({40.0f, 40.0f}, veil);
    const int b = list.AddVertex({120.0f, 40.0f}, veil);
    const int c = list.AddVertex({120.0f, 120.0f}, veil);
    const int d = list.AddVertex({40.0f, 120.0f}, veil);
    list.AddTriangle(a, b, c);
    list.AddTriangle(a, c, d);
    list.BeginItem();
    TextDraw text;
    // The address of the caller's string goes into the draw, so the label must outlive the use of
    // the list; the test keeps it in a local variable for its whole length.
    text.text = &label;
    text.left = 20.0f;
    text.top = 200.0f;
    text.width = 160.0f;
    text.height = 40.0f;
    text.lineHeight = 30.0f;
    text.color = {255, 255, 255, 255};
    list.AddText(text);
}

TEST(Underlay, ChangesRedrawOnlyTheirBoxesAndGiveTheWholeFrame) {
    Offscreen offscreen(kWidth, kHeight);
    ASSERT_TRUE(offscreen.Ready());
    // The second display has the same size and is given no list of changes at any step, which
    // makes it the reference for the first.
    auto second = Display::Open(kWidth, kHeight, true);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<Display>>(second));
    Display& whole = *std::get<std::unique_ptr<Display>>(second);
    Rasterizer partial(*offscreen.display);
    Rasterizer wholeRasterizer(whole);
    TestSupport::TempFolder folder;
    View view;
    DrawList list;
    const std::string label = "LEVEL 3";
    Items(list, label);
    // Draws the same items over the same pixels on both displays, then demands that no pixel
    // differs between the saved pictures. An ASSERT that fails in here leaves only the lambda, and
    // the test goes on.
    const auto compare = [&](const char* step, const std::vector<PixelBox>* changed) {
        Underlay underlay = view.Changed(changed);
        partial.Draw(list, &underlay);
        Underlay all = view.Changed(nullptr);
        wholeRasterizer.Draw(list, &all);
        const auto partialPath = folder.path / "partial.png";
        const auto wholePath = folder.path / "whole.png";
        ASSERT_TRUE(offscreen.display->SavePng(partialPath.string()));
        ASSERT_TRUE(whole.SavePng(wholePath.string()));
        EXPECT_EQ(Picture(partialPath).DifferentPixels(Picture(wholePath)), 0) << step;
    };
    compare("first frame", nullptr);
    // Read after the first frame, so the counts below measure only the later draws.
    const std::uint64_t partialBefore = partial.PartialFrames();
    // A box half under the veil, and one on its own.
    const std::vector<PixelBox> moved{{100, 100, 140, 130}, {10, 260, 30, 280}};
    // This box reaches from 100 to 140 across and 100 to 130 down, while the veil ends at 120 both
    // ways. In the overlap the half-transparent square must be blended over the new pixels, not
    // over its own earlier result.
    view.Paint(moved[0], 0xFFC02020u);
    view.Paint(moved[1], 0xFF20C020u);
    compare("the view changed in two boxes", &moved);
    EXPECT_EQ(partial.PartialFrames(), partialBefore + 1) << "drawn where the view changed, not whole";
    const std::vector<PixelBox> none;
    // An empty list differs from a null one: it states that nothing changed, and the draw still
    // counts as a partial frame.
    compare("nothing changed", &none);
    EXPECT_EQ(partial.PartialFrames(), partialBefore + 2);
}

} // namespace
} // namespace App::Testing

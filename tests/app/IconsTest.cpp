/*
 * Draws the interface's vector icons by sprite name on a plain ground and checks the pixels read
 * back. A test calls Draw, which finds the icon for the name, builds a draw list and renders it
 * off screen; the picture is then compared with the ground, with another picture or with expected
 * colours. The tests that draw first assert that the offscreen target is ready. Points on an icon
 * are given as shares of its box, so they follow the box constants.
 */
#include "app/render/DrawList.h"
#include "app/render/Paint.h"
#include "app/render/Shading.h"
#include "app/render/SpritePictures.h"
#include "tests/app/OffscreenTestSupport.h"
#include "tests/support/TempFolder.h"

#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace App::Testing {
namespace {

using Engine::Color;

// Every sprite name the interface may use for a vector icon.
constexpr const char* kIconNames[] = {"StarEmpty", "StarFilled", "StarGold", "Star",  "Coin",  "Gold",
                                      "Bolt",      "Video",      "Padlock",  "PadlockBadge", "Undo", "Bulb",
                                      "Skip",      "Gear",       "Close",    "HuedeckIcon"};

// The box of 96 with 32 on both sides fills the 160, which leaves a margin all round where stray
// pixels can be found.
constexpr int kSide = 160;
// The icon's box on the window: 96 pixels square, 32 from the top left.
constexpr float kBoxLeft = 32.0f;
constexpr float kBoxTop = 32.0f;
constexpr float kBoxSize = 96.0f;
// The ground has to differ from the icon's colours by more than the tolerance of Differs, or drawn
// pixels would count as ground.
constexpr Color kGround{0.30f, 0.55f, 0.75f, 1.0f};

// Takes the largest difference of the three colour channels and leaves alpha out. The default of
// 0.08 is about 20 steps of 255.
bool Differs(const Color& a, const Color& b, float tolerance = 0.08f) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)}) > tolerance;
}

class IconsTest : public ::testing::Test {
protected:
    // The icon drawn in its box on a plain ground, read back.
    std::unique_ptr<Picture> Draw(const std::string& sprite, const Color& tint = Color::White()) {
        // An unknown name is recorded as a failure, but the function goes on and returns the bare
        // ground: a fatal ASSERT cannot be used in a function that returns a value.
        const std::optional<IconKind> icon = PictureNamed(sprite);
        EXPECT_TRUE(icon.has_value()) << sprite;
        DrawList list;
        list.BeginItem();
        FillRect(list, {0.0f, 0.0f, static_cast<float>(kSide), static_cast<float>(kSide)}, ToRgba8(kGround));
        list.BeginItem();
        // The element's own space runs up; the window's rows run down.
        const Affine upright{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, -1.0f}};
        // The flip negates y, so the box is given from -(32 + 96) = -128 up to -32 and lands on
        // window rows 32 to 128, with the icon upright.
        if (icon.has_value()) PaintPicture(list, *icon, {kBoxLeft, -(kBoxTop + kBoxSize), kBoxSize, kBoxSize}, tint, upright);
        // The file path is made from the sprite name alone, so two draws of the same sprite in one
        // test use the same path.
        return Snapshot(offscreen, list, folder.path / (sprite + ".png"));
    }

    // Pixels of the picture that are not the ground, inside and outside the box.
    struct Coverage {
        int inside = 0;
        int outside = 0;
    };
    static Coverage CoverageOf(const Picture& picture) {
        Coverage coverage;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                if (!Differs(picture.At(x, y), kGround)) continue;
                // A pixel of feathered edge may spill just past the box.
                const bool in = x >= kBoxLeft - 1 && x <= kBoxLeft + kBoxSize && y >= kBoxTop - 1 && y <= kBoxTop + kBoxSize;
                ++(in ? coverage.inside : coverage.outside);
            }
        }
        return coverage;
    }

    // The window point at a direction (degrees, counter-clockwise from the
    // right) and a distance (a share of the box) from the stars' centre.
    static Engine::Vector2 FromStarCentre(float degrees, float share) {
        const float angle = degrees * Engine::Mathf::Deg2Rad;
        // The stars' centre lies 0.035 of the box below its middle: 32 + 96 * 0.535 = 83.4 in y,
        // and 80 in x. Changing how the stars are placed in their box means changing this too.
        const Engine::Vector2 centre{kBoxLeft + kBoxSize * 0.5f, kBoxTop + kBoxSize * (0.5f + 0.035f)};
        // Sine is subtracted because window rows run down, so 90 degrees points to the top of the
        // picture.
        return {centre.x + std::cos(angle) * share * kBoxSize, centre.y - std::sin(angle) * share * kBoxSize};
    }

    Offscreen offscreen{kSide, kSide};
    TestSupport::TempFolder folder;
};

TEST_F(IconsTest, EveryIconIsDrawnInsideItsBoxAndCoversAGoodPartOfIt) {
    ASSERT_TRUE(offscreen.Ready());
    for (const char* name : kIconNames) {
        const auto picture = Draw(name);
        ASSERT_TRUE(picture->Loaded()) << name;
        const Coverage coverage = CoverageOf(*picture);
        const int box = static_cast<int>(kBoxSize * kBoxSize);
        // The box holds 96 * 96 = 9216 pixels, so an icon must cover more than 1843 of them and
        // fewer than all.
        EXPECT_GT(coverage.inside, box / 5) << name << " is hardly drawn";
        EXPECT_LT(coverage.inside, box) << name << " fills its whole box: a square, not an icon";
        EXPECT_EQ(coverage.outside, 0) << name << " leaves its box";
    }
}

TEST_F(IconsTest, NamesThatAreNotIconsKeepTheirPlainShapes) {
    // Names must match exactly: another case or a longer word that starts with an icon's name is
    // no icon.
    for (const char* name : {"RoundedRect", "Rect", "Circle", "", "star", "StarGolden"}) {
        EXPECT_FALSE(PictureNamed(name).has_value()) << name;
    }
}

TEST_F(IconsTest, StarsShowFivePointsAndNothingBetweenThem) {
    ASSERT_TRUE(offscreen.Ready());
    for (const char* name : {"StarEmpty", "StarFilled", "StarGold", "Star"}) {
        const auto picture = Draw(name);
        for (int point = 0; point < 5; ++point) {
            // Tips are 360 / 5 = 72 degrees apart, starting at the top.
            const float tip = 90.0f + 72.0f * static_cast<float>(point);
            EXPECT_TRUE(Differs(picture->Around(FromStarCentre(tip, 0.36f)), kGround))
                << name << ": point " << point << " is missing";
            // Halfway between two tips, 36 degrees on, the ground must show at 0.42 of the box,
            // about 40 pixels out. The gap is read further out than the tips, which are read at
            // 0.36.
            EXPECT_FALSE(Differs(picture->At(static_cast<int>(FromStarCentre(tip + 36.0f, 0.42f).x),
                                             static_cast<int>(FromStarCentre(tip + 36.0f, 0.42f).y)),
                                 kGround))
                << name << ": the gap after point " << point << " is filled";
        }
        EXPECT_TRUE(Differs(picture->Around(FromStarCentre(0.0f, 0.0f)), kGround)) << name << " has a hole";
    }
}

TEST_F(IconsTest, FilledEmptyAndGoldStarsLookApart) {
    ASSERT_TRUE(offscreen.Ready());
    const auto empty = Draw("StarEmpty");
    const auto filled = Draw("StarFilled");
    const auto gold = Draw("StarGold");
    // The filled star's own pixel count sets the scale, so the limits below follow the icon's
    // size.
    const long long star = CoverageOf(*filled).inside;
    EXPECT_GT(empty->DifferentPixels(*filled), star / 2) << "an empty star is a dark socket, a filled one solid";
    EXPECT_GT(gold->DifferentPixels(*filled), star / 2);
    const Color middle = gold->Around(FromStarCentre(0.0f, 0.0f));
    EXPECT_TRUE(middle.r > 0.8f && middle.g > 0.6f && middle.b < 0.4f) << "the earned star is gold";
    const Color socket = empty->Around(FromStarCentre(0.0f, 0.0f));
    // Both are read at the same point, so the gap of 0.4 compares the two fills and not their
    // outlines.
    EXPECT_LT(Luminance(socket), Luminance(filled->Around(FromStarCentre(0.0f, 0.0f))) - 0.4f);
}

TEST_F(IconsTest, GlyphsTakeTheImageColourAndObjectsKeepTheirOwn) {
    ASSERT_TRUE(offscreen.Ready());
    const Color blue{0.2f, 0.4f, 1.0f, 1.0f};
    const Color glyph = Draw("Close", blue)->Around({kBoxLeft + kBoxSize * 0.5f, kBoxTop + kBoxSize * 0.5f});
    EXPECT_GT(glyph.b, glyph.r + 0.3f) << "a cross tinted blue is blue";
    // Read at 0.28 of the width, left of the middle, at about x = 59 and y = 80; the dimmed coin
    // is read at the same point so that the two can be compared.
    const Color coin = Draw("Coin")->Around({kBoxLeft + kBoxSize * 0.28f, kBoxTop + kBoxSize * 0.5f});
    EXPECT_TRUE(coin.r > 0.8f && coin.g > 0.55f && coin.b < 0.4f) << "a coin under a white tint is gold";
    const Color dimmed = Draw("Coin", {0.5f, 0.5f, 0.5f, 1.0f})->Around({kBoxLeft + kBoxSize * 0.28f, kBoxTop + kBoxSize * 0.5f});
    EXPECT_LT(dimmed.r, coin.r - 0.25f) << "a grey tint dims an object, as a disabled button does";
    // Only alpha is zero here, so an icon that used the tint's colour but not its alpha would
    // still show and fail the count.
    const auto faded = Draw("Coin", {1.0f, 1.0f, 1.0f, 0.0f});
    EXPECT_EQ(CoverageOf(*faded).inside, 0) << "a clear tint draws nothing";
}

} // namespace
} // namespace App::Testing

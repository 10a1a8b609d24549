/*
 * Paints a demo scene into a draw list and rasterizes that list offscreen, checking both stages.
 * Tests of the painter compare list digests or label measurements and need no display; tests of
 * the rasterizer read saved pictures or its counters and first require the display to be ready.
 * The painter, list and rasterizer live through a whole test, so what they keep from one frame to
 * the next is part of what is tested. World changes take effect when the next frame is painted.
 */
#include "app/render/CameraView.h"
#include "app/render/DrawList.h"
#include "app/render/FramePainter.h"
#include "app/sdl/Display.h"
#include "app/sdl/Rasterizer.h"
#include "tests/app/DemoScene.h"
#include "tests/app/OffscreenTestSupport.h"
#include "tests/support/TempFolder.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceBuilder.h"
#include "engine/ui/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

#include <string>

namespace App::Testing {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// Member order matters: the demo scene is built in the world and the rasterizer on the display, so
// both must come after what they use. Destruction runs in reverse, so the rasterizer goes before
// its display.
class RendererTest : public ::testing::Test {
protected:
    // Runs after the demo scene is built. The size matches the offscreen display, so window
    // positions are also picture positions.
    RendererTest() { world.System<Engine::Screen>().SetSize({540.0f, 960.0f}); }

    // The rasterizer is null when the display could not open, so a test must assert Ready() before
    // calling this.
    void Frame() {
        painter.Paint(world, list);
        rasterizer->Draw(list);
    }
    // Where a point on a card's face, `along` world units from its centre
    // towards its far end, is seen.
    [[nodiscard]] Vector2 FaceOf(const Engine::GameObject& card, float along = 0.0f) {
        // Worked out anew at each call, so the answer follows the camera and screen size of the
        // moment.
        const CameraView view = CameraView::Of(*demo.camera, world.System<Engine::Screen>().Size());
        const Vector3 centre = card.GetTransform().Position();
        // The 0.03 raises the point from the card's centre to its face.
        return view.WorldToWindow({centre.x, centre.y + 0.03f, centre.z + along});
    }
    // Returns the first match, or null if no label reads so. The pointer leads into the draw list,
    // so use it before the list is painted again.
    [[nodiscard]] const TextDraw* LabelReading(const std::string& text) const {
        for (const TextDraw& label : list.Texts()) {
            if (*label.text == text) return &label;
        }
        return nullptr;
    }

    Offscreen offscreen{540, 960};
    Engine::World world;
    DemoScene demo{world};
    FramePainter painter;
    DrawList list;
    // Stays null without a display, which lets the painter's own tests run all the same.
    std::unique_ptr<Rasterizer> rasterizer =
        offscreen.Ready() ? std::make_unique<Rasterizer>(*offscreen.display) : nullptr;
    TestSupport::TempFolder folder;
};

TEST_F(RendererTest, AScreenshotShowsEachCardsPaintColourWhereTheCardIsDrawn) {
    ASSERT_TRUE(offscreen.Ready());
    Frame();
    const auto path = folder.path / "demo.png";
    ASSERT_TRUE(offscreen.display->SavePng(path.string()));
    const Picture picture(path);
    ASSERT_TRUE(picture.Loaded());
    EXPECT_EQ(picture.Width(), 540);
    EXPECT_EQ(picture.Height(), 960);
    EXPECT_GT(picture.DistinctColours(), 60u) << "a table, cards, shadows and an interface are many colours";
    // Each card where no other covers it: the lifted top card anywhere, the
    // ones below at their far ends, the themed card beside its picture.
    EXPECT_TRUE(LooksLike(picture.Around(FaceOf(*demo.blue)), DemoScene::kBlue));
    // The 0.5 moves the sample towards the card's far end, where the card above leaves it
    // uncovered.
    EXPECT_TRUE(LooksLike(picture.Around(FaceOf(*demo.green, 0.5f)), DemoScene::kGreen));
    EXPECT_TRUE(LooksLike(picture.Around(FaceOf(*demo.red, 0.5f)), DemoScene::kRed));
    EXPECT_TRUE(LooksLike(picture.Around(FaceOf(*demo.sock, 0.58f)), DemoScene::kGold));
    EXPECT_FALSE(LooksLike(picture.Around(FaceOf(*demo.sock, 0.0f)), DemoScene::kGold, 0.05f))
        << "the sock picture covers the themed card's middle";
}

TEST_F(RendererTest, TheSameSceneGivesTheSameFrameAndAnyMoveAnotherOne) {
    painter.Paint(world, list);
    // The digest stands for the whole list, so two frames can be compared without drawing either.
    // Painting again into the same list also shows that nothing from the earlier frame is left in
    // it.
    const std::uint64_t first = list.Digest();
    painter.Paint(world, list);
    EXPECT_EQ(list.Digest(), first);

    // A step of one hundredth of a unit is enough: the digest must notice even moves this small.
    demo.blue->GetTransform().SetPosition(demo.blue->GetTransform().Position() + Vector3{0.0f, 0.0f, 0.01f});
    painter.Paint(world, list);
    const std::uint64_t moved = list.Digest();
    EXPECT_NE(moved, first);

    demo.title->SetText("LEVEL 8");
    painter.Paint(world, list);
    // Compared with the moved frame, not the first, so only the new title can account for the
    // difference.
    EXPECT_NE(list.Digest(), moved);
}

// Solids painted as before are not worked out again: whatever a solid's
// triangles were painted from must make it paint afresh when it changes.
TEST_F(RendererTest, AKeptSolidIsPaintedAgainWhenItsColourTheEyeOrTheLightChanges) {
    // Applies one change, paints, and returns the digest after two cross-checks. Changes add up
    // from call to call, so each result is compared with the one just before it.
    const auto frameAfter = [&](const auto& change) {
        change();
        painter.Paint(world, list);
        const std::uint64_t digest = list.Digest();
        // A painter with nothing kept paints the same frame, and so does
        // the first painter again, now from what it kept.
        FramePainter fresh;
        DrawList freshList;
        fresh.Paint(world, freshList);
        EXPECT_EQ(freshList.Digest(), digest) << "a frame painted from kept solids is the frame painted afresh";
        painter.Paint(world, list);
        EXPECT_EQ(list.Digest(), digest);
        return digest;
    };
    // An empty change gives the starting digest and fills the painter's store of kept solids.
    const std::uint64_t first = frameAfter([] {});
    auto& blueRenderer = *demo.blue->GetComponent<Engine::MeshRenderer>();
    const std::uint64_t recoloured = frameAfter([&] { blueRenderer.GetMaterial().SetColor({0.9f, 0.1f, 0.1f, 1.0f}); });
    EXPECT_NE(recoloured, first);
    // Only the camera turns here; the cards keep their places and colours, so the view alone must
    // cause the repaint.
    const std::uint64_t turned = frameAfter([&] {
        demo.camera->GetTransform().SetRotation(demo.camera->GetTransform().Rotation() * Engine::Quaternion::Euler(2.0f, 0.0f, 0.0f));
    });
    EXPECT_NE(turned, recoloured);
    // Widening the screen from 540 to 600 changes the view with no object or camera touched.
    const std::uint64_t resized = frameAfter([&] { world.System<Engine::Screen>().SetSize({600.0f, 960.0f}); });
    EXPECT_NE(resized, turned);
}

TEST_F(RendererTest, UnchangedLabelsAreRenderedOnceAndReused) {
    ASSERT_TRUE(offscreen.Ready());
    Frame();
    const std::uint64_t renders = rasterizer->Texts().Renders();
    EXPECT_GE(renders, 2u) << "the title and the button caption";
    // Five more frames of the same labels must leave the count where it was.
    for (int frame = 0; frame < 5; ++frame) Frame();
    EXPECT_EQ(rasterizer->Texts().Renders(), renders);
    demo.title->SetText("LEVEL 8");
    Frame();
    // The first frame after the change renders the new title once; this second one must reuse it,
    // so the total rises by exactly one.
    Frame();
    EXPECT_EQ(rasterizer->Texts().Renders(), renders + 1);
}

// A label in the world changes size with its distance every frame the
// camera moves; it is rendered at a few sizes, not at every size it passes.
TEST_F(RendererTest, ALabelInTheWorldMovingAwayIsRenderedAtAFewSizesOnly) {
    ASSERT_TRUE(offscreen.Ready());
    Engine::Canvas& canvas = Engine::CreateCanvas(world, "WorldLabel");
    canvas.SetRenderMode(Engine::CanvasRenderMode::WorldSpace);
    Engine::Transform& holder = canvas.GetTransform();
    // At this scale the 120 unit element is 1.2 world units wide.
    holder.SetLocalScale({0.01f, 0.01f, 0.01f});
    // Turned like the camera, the label faces it squarely, so its size on screen depends on
    // distance alone.
    holder.SetRotation(demo.camera->GetTransform().Rotation());
    Engine::RectTransform& element = Engine::CreateElement(world, "Number", holder, {120.0f, 120.0f});
    element.GetGameObject().AddComponent<Engine::Text>("17").SetFontSize(60.0f);
    const Vector3 eye = demo.camera->GetTransform().Position();
    const Vector3 ahead = demo.camera->GetTransform().Rotation() * Vector3{0.0f, 0.0f, 1.0f};
    constexpr int kFrames = 60;
    float firstHeight = 0.0f;
    float lastHeight = 0.0f;
    // Renders the demo's own labels before the count is taken, so they do not add to it.
    Frame();
    const std::uint64_t before = rasterizer->Texts().Renders();
    for (int frame = 0; frame < kFrames; ++frame) {
        // From 3 to about 4.2 units away: the label shrinks by about a quarter.
        holder.SetPosition(eye + ahead * (3.0f + 0.02f * static_cast<float>(frame)));
        Frame();
        // Looked up afresh in every frame, because painting rebuilds the list that the pointer
        // leads into.
        const TextDraw* label = LabelReading("17");
        ASSERT_NE(label, nullptr);
        // The height seen is the product of both values: the line height may stay at one rendered
        // size while the scale follows the distance.
        const float height = label->lineHeight * label->scale;
        if (frame == 0) firstHeight = height;
        // Drawn at its own size, however few the sizes it is rendered at.
        if (frame > 0) {
            EXPECT_LE(height, lastHeight + 1e-3f) << frame;
        }
        lastHeight = height;
    }
    // The last frame is at 3 + 0.02 * 59 = 4.18 units, so the height falls to about 3 / 4.18 =
    // 0.72 of the first.
    EXPECT_LT(lastHeight, 0.8f * firstHeight);
    // Sixty different distances may cost at most six renderings.
    EXPECT_LE(rasterizer->Texts().Renders() - before, 6u);
}

TEST_F(RendererTest, DrawingOnlyWhatChangedGivesTheSamePictureAsDrawingItAll) {
    ASSERT_TRUE(offscreen.Ready());
    auto second = Display::Open(540, 960, true);
    // Open returns a variant, and std::get throws if it holds the other alternative, so this is
    // asserted first.
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<Display>>(second));
    Display& whole = *std::get<std::unique_ptr<Display>>(second);
    Rasterizer wholeRasterizer(whole);
    // Draws one list with both rasterizers, so any difference comes from drawing and not from
    // painting. A failed ASSERT leaves only this lambda; the later steps still run.
    const auto both = [&](const char* step) {
        painter.Paint(world, list);
        rasterizer->Draw(list);
        // Makes the second rasterizer forget its last frame and draw everything, which is why it
        // ends with five full frames and no partial ones.
        wholeRasterizer.Invalidate();
        wholeRasterizer.Draw(list);
        const auto partialPath = folder.path / "partial.png";
        const auto wholePath = folder.path / "whole.png";
        ASSERT_TRUE(offscreen.display->SavePng(partialPath.string()));
        ASSERT_TRUE(whole.SavePng(wholePath.string()));
        EXPECT_EQ(Picture(partialPath).DifferentPixels(Picture(wholePath)), 0) << step;
    };
    both("first frame");
    demo.blue->GetTransform().SetPosition(demo.blue->GetTransform().Position() + Vector3{0.6f, 0.2f, 0.3f});
    both("the lifted card moved");
    demo.title->SetText("LEVEL 8");
    both("the title changed");
    // Removing a card must bring back what it covered, including the shadow's surroundings.
    demo.green->SetActive(false);
    both("a card left");
    both("nothing changed");
    // The first frame has nothing to build on; of the four steps after it, at least three must be
    // partial.
    EXPECT_GE(rasterizer->PartialFrames(), 3u);
    EXPECT_EQ(wholeRasterizer.PartialFrames(), 0u);
    EXPECT_EQ(wholeRasterizer.FullFrames(), 5u);
    EXPECT_EQ(rasterizer->BackdropRenders(), 1u);
}

TEST_F(RendererTest, TheTableIsDrawnAgainOnlyWhenItChanges) {
    ASSERT_TRUE(offscreen.Ready());
    Frame();
    for (int step = 1; step <= 4; ++step) {
        demo.blue->GetTransform().SetPosition(demo.blue->GetTransform().Position() + Vector3{0.1f, 0.0f, 0.0f});
        demo.title->SetText("LEVEL " + std::to_string(step));
        Frame();
    }
    EXPECT_EQ(rasterizer->BackdropRenders(), 1u) << "cards and labels moved over a table that stayed";
    // Only the material's name changes, not the table's place or colour, and that must be enough
    // to draw the table again.
    demo.table->GetComponent<Engine::MeshRenderer>()->GetMaterial().SetName("TableWood");
    Frame();
    EXPECT_EQ(rasterizer->BackdropRenders(), 2u);
}

TEST_F(RendererTest, TheInterfaceScalesWithTheWindow) {
    painter.Paint(world, list);
    const TextDraw* small = LabelReading("LEVEL 7");
    ASSERT_NE(small, nullptr);
    const float smallHeight = small->lineHeight;
    // The values are copied because the next Paint rebuilds the list and the pointer may no longer
    // be valid.
    const float smallTop = small->top;
    // The canvas keeps the reference width: 540 pixels show 1125 units.
    EXPECT_NEAR(smallHeight, 110.0f * 540.0f / 1125.0f, 0.01f);

    // Both sides double, so the layout keeps its shape: the 110 unit line height goes from 52.8 to
    // 105.6 pixels.
    world.System<Engine::Screen>().SetSize({1080.0f, 1920.0f});
    painter.Paint(world, list);
    const TextDraw* large = LabelReading("LEVEL 7");
    ASSERT_NE(large, nullptr);
    EXPECT_NEAR(large->lineHeight, smallHeight * 2.0f, 0.01f);
    EXPECT_NEAR(large->top, smallTop * 2.0f, 0.1f);
}

} // namespace
} // namespace App::Testing

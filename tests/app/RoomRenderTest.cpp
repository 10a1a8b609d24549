/*
 * Builds the room preview in a world, draws it offscreen at 540 x 960 and checks the pixels.
 * RoomPicture steps its world once and reads the colour buffer of a DepthSceneDrawer directly,
 * while the first two tests go through FramePainter, DrawList and Rasterizer and read saved PNG
 * files back. No expected picture is stored: a test compares renders made in its own run, either
 * of different settings or of a stepwise redraw against one from scratch. The places to compare
 * come from the models' window boxes, and the loaded room content is shared by the tests.
 */
#include "app/render/CameraView.h"
#include "app/render/DepthSceneDrawer.h"
#include "app/render/DrawList.h"
#include "app/render/FramePainter.h"
#include "app/sdl/Rasterizer.h"
#include "tests/app/OffscreenTestSupport.h"
#include "tests/app/WindowBoxes.h"
#include "tests/support/TempFolder.h"

#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/MeshRenderer.h"
#include "engine/ui/Screen.h"
#include "room/RoomPreview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>

namespace App::Testing {
namespace {

using Main::Scripts::Room::RoomContent;
using Main::Scripts::Room::RoomPreview;
using Main::Scripts::Room::RoomPreviewSettings;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Loaded at the first call and kept until the program ends, so the tests share one read of the
// folder and the returned reference stays valid.
const RoomContent& Room() {
    static const RoomContent room = Main::Scripts::Room::LoadRoomContent(TestSupport::SourceContent() / "room");
    return room;
}

RoomPreviewSettings AllAt(int level) {
    RoomPreviewSettings settings;
    settings.levels.fill(level);
    return settings;
}

// The room's preview drawn by the depth-buffered drawer alone.
class RoomPicture {
public:
    // The screen has its size before the preview is built, and one fixed step runs before the
    // first Paint, so the picture shows the world after an update rather than as just built.
    explicit RoomPicture(const RoomPreviewSettings& settings) {
        world.System<Engine::Screen>().SetSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
        preview = Main::Scripts::Room::BuildRoomPreview(world, Room(), settings);
        world.Step(Engine::FixedStep);
        Paint();
    }
    // The list is emptied so that commands of an earlier paint do not pile up. The drawer is kept
    // between calls, which lets a later Paint build on the picture before it; the walking test
    // counts on that.
    void Paint() {
        list.Clear();
        drawer.Paint(world, *preview.camera, View(), list);
    }
    [[nodiscard]] CameraView View() const { return CameraView::Of(*preview.camera, {kWidth, kHeight}); }
    // Refers to the drawer's own buffer, which the next Paint may change. To compare pictures
    // across a Paint, copy the vector first, as the sofa test does.
    [[nodiscard]] const std::vector<std::uint32_t>& Pixels() const { return drawer.Picture().colors; }

    Engine::World world;
    RoomPreview preview;
    DepthSceneDrawer drawer;
    DrawList list;
};

// Compares exactly, with no tolerance. The box is half open and is clipped to the window, so a
// margin may reach past the edge: {-32, 10, 8, 12} visits x 0 to 7 and y 10 to 11, 16 pixels. Both
// buffers must hold kWidth x kHeight colours, row after row.
long long DifferentPixels(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, const PixelBox& box) {
    long long different = 0;
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, kHeight); ++y) {
        for (int x = std::max(box.x0, 0); x < std::min(box.x1, kWidth); ++x) {
            const auto at = static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x);
            different += a[at] != b[at] ? 1 : 0;
        }
    }
    return different;
}

TEST(RoomRender, ScreenshotsAtLevelZeroAndSixAreFullAndDiffer) {
    Offscreen offscreen{kWidth, kHeight};
    ASSERT_TRUE(offscreen.Ready());
    const TestSupport::TempFolder folder;
    std::string paths[2];
    // The levels have their own world, painter and rasterizer but draw to the same display, so the
    // PNG must be saved before the next turn draws over it.
    for (const int level : {0, 6}) {
        Engine::World world;
        world.System<Engine::Screen>().SetSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
        (void)Main::Scripts::Room::BuildRoomPreview(world, Room(), AllAt(level));
        world.Step(Engine::FixedStep);
        FramePainter painter;
        DrawList list;
        Rasterizer rasterizer(*offscreen.display);
        painter.Paint(world, list);
        rasterizer.Draw(list);
        // Level 0 goes to slot 0 and level 6 to slot 1. The chained assignment stores the path for
        // use after the loop and binds the reference to that stored string.
        const std::string& path = paths[level == 0 ? 0 : 1] = (folder.path / ("room_" + std::to_string(level) + ".png")).string();
        ASSERT_TRUE(offscreen.display->SavePng(path));
    }
    const Picture plain(paths[0]);
    const Picture finished(paths[1]);
    ASSERT_TRUE(plain.Loaded());
    ASSERT_TRUE(finished.Loaded());
    EXPECT_GT(plain.DistinctColours(), 60u) << "walls, floors, furniture, residents, shadows and labels";
    EXPECT_GT(finished.DistinctColours(), plain.DistinctColours()) << "the finished room is the more colourful";
    // A fifth of 540 x 960 is 103680 pixels, so a change to one or two small items would not be
    // enough.
    EXPECT_GT(plain.DifferentPixels(finished), static_cast<long long>(kWidth) * kHeight / 5);
}

TEST(RoomRender, TheWindowShowsTheSamePictureWhenOnlyTheChangedTilesAreCopied) {
    Offscreen offscreen{kWidth, kHeight};
    ASSERT_TRUE(offscreen.Ready());
    auto opened = Display::Open(kWidth, kHeight, true);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<Display>>(opened));
    // The variant `opened` owns this second display, so the reference holds just as long as
    // `opened` is in scope.
    Display& fresh = *std::get<std::unique_ptr<Display>>(opened);
    const TestSupport::TempFolder folder;
    Engine::World world;
    world.System<Engine::Screen>().SetSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
    (void)Main::Scripts::Room::BuildRoomPreview(world, Room(), AllAt(2));
    Engine::GameObject* pet = world.FindObject("Figure_pet");
    ASSERT_NE(pet, nullptr);
    FramePainter painter;
    DrawList list;
    Rasterizer rasterizer(*offscreen.display);
    for (int step = 0; step < 12; ++step) {
        // The pet moves 0.04 a frame, from x 1.05 down to 0.61. The same painter, list and
        // rasterizer serve all twelve frames, so leftovers of an earlier position would stay in
        // the display and show up in the comparison below.
        pet->GetTransform().SetLocalPosition({1.05f - 0.04f * static_cast<float>(step), 0.0f, -0.85f});
        world.Step(Engine::FixedStep);
        painter.Paint(world, list);
        rasterizer.Draw(list);
    }
    // Twelve frames were drawn, so at most two of them may have been something other than partial.
    EXPECT_GE(rasterizer.PartialFrames(), 10u) << "the pet's steps were drawn as regions";
    // A new painter and rasterizer have no earlier frame to build on. The world is not stepped in
    // between, so both displays show the same moment.
    FramePainter wholePainter;
    DrawList wholeList;
    Rasterizer whole(fresh);
    wholePainter.Paint(world, wholeList);
    whole.Draw(wholeList);
    const auto kept = folder.path / "kept.png";
    const auto drawn = folder.path / "whole.png";
    ASSERT_TRUE(offscreen.display->SavePng(kept.string()));
    ASSERT_TRUE(fresh.SavePng(drawn.string()));
    EXPECT_EQ(Picture(kept).DifferentPixels(Picture(drawn)), 0);
}

TEST(RoomRender, EveryItemsTopLevelChangesThePictureWhereTheItemStands) {
    // Drawn once and reused for all items. The upgraded pictures differ from it in one item's
    // level, so a changed pixel can be put down to that item.
    const RoomPicture plain(AllAt(0));
    for (int id = 0; id < Main::Scripts::Room::kRoomItemCount; ++id) {
        RoomPreviewSettings settings = AllAt(0);
        settings.levels[static_cast<std::size_t>(id)] = 6;
        const RoomPicture upgraded(settings);
        const PixelBox box = WindowBoxOf(*upgraded.preview.models[static_cast<std::size_t>(id)], upgraded.View());
        // With a margin for the shadow the item throws beside it.
        const PixelBox where{box.x0 - 32, box.y0 - 32, box.x1 + 32, box.y1 + 32};
        const long long inside = DifferentPixels(plain.Pixels(), upgraded.Pixels(), where);
        // The second check below takes the change near the item as a share of this total: with
        // 1000 changed pixels in the window, more than 600 must lie inside the widened box. That
        // catches an upgrade which also disturbs distant parts of the room.
        const long long everywhere = DifferentPixels(plain.Pixels(), upgraded.Pixels(), {0, 0, kWidth, kHeight});
        EXPECT_GT(inside, 200) << "item " << id << " at level 6 looks like level 0 where it stands";
        // What changes is the item and its shadow.
        EXPECT_GT(static_cast<double>(inside), 0.6 * static_cast<double>(everywhere)) << "item " << id;
    }
}

TEST(RoomRender, TheSofaBehindTheCoffeeTableIsHiddenByIt) {
    RoomPicture room(AllAt(0));
    const CameraView view = room.View();
    const PixelBox table = WindowBoxOf(*room.preview.models[7], view);
    const PixelBox sofa = WindowBoxOf(*room.preview.models[6], view);
    const PixelBox both = table.Intersection(sofa);
    ASSERT_FALSE(both.Empty()) << "from the camera the coffee table stands in front of the sofa";
    // A copy, because the two Paint calls below write into the same buffer.
    const std::vector<std::uint32_t> withTable = room.Pixels();
    room.preview.models[7]->SetActive(false);
    room.Paint();
    // Without the table, the sofa shows where the table hid it.
    EXPECT_GT(DifferentPixels(withTable, room.Pixels(), both), both.Area() / 3);
    // The table comes back before the sofa goes, so each of the two later pictures lacks exactly
    // one item compared with `withTable`.
    room.preview.models[7]->SetActive(true);
    room.preview.models[6]->SetActive(false);
    room.Paint();
    // Without the sofa, the table's own pixels stay as they were.
    const int width = table.x1 - table.x0;
    const int height = table.y1 - table.y0;
    // The middle third of the table's width and the second quarter of its height, clear of the
    // box's edges where the background may show. A table 90 wide and 80 high gives x 30 to 60 and
    // y 20 to 40 from its corner.
    const PixelBox tableTop{table.x0 + width / 3, table.y0 + height / 4, table.x1 - width / 3, table.y0 + height / 2};
    EXPECT_EQ(DifferentPixels(withTable, room.Pixels(), tableTop), 0);
}

TEST(RoomRender, AWalkingResidentIsDrawnAgainOnlyAroundHerAndAsAWholeRedrawWould) {
    RoomPicture room(AllAt(3));
    Engine::GameObject* woman = room.world.FindObject("Figure_woman");
    ASSERT_NE(woman, nullptr);
    // She walks from x 0.52 to -0.35. The world is not stepped here; the drawer has to notice the
    // moved transform by itself, and an eighth of the window, 64800 pixels, is the limit for one
    // repaint.
    for (int step = 1; step <= 30; ++step) {
        woman->GetTransform().SetLocalPosition({0.55f - 0.03f * static_cast<float>(step), 0.0f, -0.55f});
        woman->GetTransform().SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
        room.Paint();
        EXPECT_LT(room.drawer.Stats().pixelsLastFrame, static_cast<long long>(kWidth) * kHeight / 8) << "step " << step;
    }
    // The one whole frame is the first Paint, made in RoomPicture's constructor.
    EXPECT_EQ(room.drawer.Stats().wholeFrames, 1u);
    // A drawer without a past has to draw the full scene, so any trail left by the thirty partial
    // repaints would differ from it.
    DepthSceneDrawer whole;
    DrawList list;
    whole.Paint(room.world, *room.preview.camera, room.View(), list);
    EXPECT_EQ(DifferentPixels(room.Pixels(), whole.Picture().colors, {0, 0, kWidth, kHeight}), 0);
}

TEST(RoomRender, GreyFurnitureDrawsGreyAndTheResidentsKeepTheirColours) {
    const RoomPicture coloured(AllAt(4));
    RoomPreviewSettings settings = AllAt(4);
    settings.greyFurniture = true;
    const RoomPicture grey(settings);
    const CameraView view = grey.View();
    const PixelBox sofa = WindowBoxOf(*grey.preview.models[6], view);
    long long greyish = 0;
    long long counted = 0;
    const Engine::Vector2 centre{static_cast<float>(sofa.x0 + sofa.x1) * 0.5f, static_cast<float>(sofa.y0 + sofa.y1) * 0.5f};
    // Both ends are included, so this samples 11 x 11 = 121 pixels round the box's centre.
    for (int y = static_cast<int>(centre.y) - 5; y <= static_cast<int>(centre.y) + 5; ++y) {
        for (int x = static_cast<int>(centre.x) - 5; x <= static_cast<int>(centre.x) + 5; ++x) {
            const std::uint32_t pixel = grey.Pixels()[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)];
            const int r = static_cast<int>((pixel >> 16) & 0xFF);
            const int g = static_cast<int>((pixel >> 8) & 0xFF);
            const int b = static_cast<int>(pixel & 0xFF);
            // Grey means that the channels lie close together, at most 8 apart: 120, 118, 125 has
            // a spread of 7 and counts, while 120, 110, 125 has 15 and does not.
            greyish += std::max({r, g, b}) - std::min({r, g, b}) <= 8 ? 1 : 0;
            ++counted;
        }
    }
    EXPECT_EQ(greyish, counted) << "the sofa's middle in the grey look";
    const PixelBox top = WindowBoxOf(*grey.preview.models[10], view);
    const int midX = (top.x0 + top.x1) / 2;
    const int midY = (top.y0 + top.y1) / 2;
    // The box is 6 x 6 pixels and must match exactly, so the grey setting may not tint even
    // slightly what is not furniture.
    EXPECT_EQ(DifferentPixels(coloured.Pixels(), grey.Pixels(), {midX - 3, midY - 3, midX + 3, midY + 3}), 0)
        << "the woman's top is no furniture";
}

} // namespace
} // namespace App::Testing

// The real room scene as the player sees it, drawn offscreen at 540 x 960:
// every item at level 0, and every item at level 6.
#include "app/render/DrawList.h"
#include "app/render/FramePainter.h"
#include "app/sdl/Rasterizer.h"
#include "tests/app/OffscreenTestSupport.h"
#include "tests/app/WindowBoxes.h"
#include "tests/support/MetaSceneRun.h"
#include "tests/support/TempFolder.h"

#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "room/Item.h"
#include "room/ItemModelHandler.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

namespace App::Testing {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Boxes start out default and stay so for an item whose model was not found, which the test then
// reports as an item not on screen.
struct RoomShot {
    std::string path;
    // Where each furniture item's shown model stands in the window.
    std::array<PixelBox, 9> furniture{};
};

// The meta scene a second after it opened with every item at `level`, saved as a PNG.
RoomShot ShootRoom(Offscreen& offscreen, const std::filesystem::path& folder, int level) {
    RoomShot shot;
    TestSupport::MetaSceneRun run;
    std::array<int, 16> levels{};
    levels.fill(level);
    // The levels must be saved before Open, so that the scene finds them when it starts.
    TestSupport::MetaSceneRun::SaveItemLevels(levels);
    run.World().System<Engine::Screen>().SetSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
    // EXPECT rather than ASSERT, here and for the PNG, because a fatal assertion cannot be used in
    // a function that returns a value. The shot is returned even after a failure.
    EXPECT_TRUE(run.Open());
    run.RunFor(1.0);
    FramePainter painter;
    DrawList list;
    Rasterizer rasterizer(*offscreen.display);
    painter.Paint(run.World(), list);
    rasterizer.Draw(list);
    shot.path = (folder / ("room_scene_" + std::to_string(level) + ".png")).string();
    EXPECT_TRUE(offscreen.display->SavePng(shot.path));
    const Engine::Camera* camera = Engine::Camera::Main(run.World());
    if (camera == nullptr) return shot;
    const CameraView view = CameraView::Of(*camera, {kWidth, kHeight});
    for (auto* item : run.World().FindObjectsOfType<Main::Scripts::Room::Item>()) {
        const int id = item->Id();
        // Sixteen levels are saved, but boxes are kept for ids 0 to 8 alone; other items are
        // passed over here.
        if (id < 0 || id >= static_cast<int>(shot.furniture.size())) continue;
        // Asks for the model of the level that was saved, so the box fits what the picture shows
        // at that level.
        if (Engine::GameObject* model = item->itemModelHandler->ModelOf(level)) {
            shot.furniture[static_cast<std::size_t>(id)] = WindowBoxOf(*model, view);
        }
    }
    // A run with HUEDECK_KEEP_PICTURES keeps the pictures for a look.
    if (const char* keep = std::getenv("HUEDECK_KEEP_PICTURES")) {
        // Overwriting matters on a second run with the same folder: without it copy_file would
        // throw on the file already there.
        std::filesystem::copy_file(shot.path, std::filesystem::path(keep) / std::filesystem::path(shot.path).filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    return shot;
}

// Looks at one point in every `step` pixels both ways, inside the part of the box that lies in the
// window. Colours within 0.03 count as the same, so slight differences in shading are not taken
// for a change. The step must be above zero or the loops would not end.
long long DifferentIn(const Picture& a, const Picture& b, const PixelBox& box, int step) {
    long long different = 0;
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, kHeight); y += step) {
        for (int x = std::max(box.x0, 0); x < std::min(box.x1, kWidth); x += step) {
            const Engine::Color one = a.Around({static_cast<float>(x), static_cast<float>(y)});
            const Engine::Color two = b.Around({static_cast<float>(x), static_cast<float>(y)});
            different += LooksLike(one, two, 0.03f) ? 0 : 1;
        }
    }
    return different;
}

TEST(RoomSceneRender, TheRoomAtLevelZeroAndWithEveryItemAtSixIsFullAndChangesWhereTheItemsStand) {
    Offscreen offscreen{kWidth, kHeight};
    ASSERT_TRUE(offscreen.Ready());
    const TestSupport::TempFolder folder;
    const RoomShot plain = ShootRoom(offscreen, folder.path, 0);
    const RoomShot finished = ShootRoom(offscreen, folder.path, 6);
    const Picture before(plain.path);
    const Picture after(finished.path);
    ASSERT_TRUE(before.Loaded());
    ASSERT_TRUE(after.Loaded());
    EXPECT_GT(before.DistinctColours(), 60u) << "walls, floors, furniture, figures, labels and the play button";
    EXPECT_GT(after.DistinctColours(), 60u);
    for (std::size_t id = 0; id < plain.furniture.size(); ++id) {
        // The two levels may have models of different sizes, so the union covers the ground of
        // both.
        const PixelBox box = finished.furniture[id].Union(plain.furniture[id]);
        ASSERT_FALSE(box.Empty()) << "item " << id << " is not on screen";
        // An upper estimate of the points DifferentIn visits at step 4. A box of 100 x 60 gives 26
        // x 16 = 416 against 25 x 15 = 375 visited, and more than 41 of them must differ. Points
        // outside the window are still counted here, which makes the demand stricter for an item
        // cut by the edge.
        const long long samples = ((box.x1 - box.x0) / 4 + 1) * ((box.y1 - box.y0) / 4 + 1);
        EXPECT_GT(DifferentIn(before, after, box, 4), samples / 10) << "item " << id << " looks the same at level 0 and 6";
    }
}

} // namespace
} // namespace App::Testing

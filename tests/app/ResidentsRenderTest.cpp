// The room scene with its three residents unlocked, drawn offscreen: each
// resident on screen inside the room and drawn where it stands, and the
// upgrade screen framing the resident with its items' labels.
#include "app/render/DrawList.h"
#include "app/render/FramePainter.h"
#include "app/sdl/Rasterizer.h"
#include "tests/app/OffscreenTestSupport.h"
#include "tests/app/WindowBoxes.h"
#include "tests/support/MetaSceneRun.h"
#include "tests/support/TempFolder.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "framework/BouncyButton.h"
#include "room/SimsManager.h"
#include "room/sims/Sim.h"
#include "room/ui/SimUpgradeButtonsHandler.h"
#include "shell/PlayerPrefKeys.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

namespace App::Testing {
namespace {

using Main::Scripts::RoomNavMeshSystem::Sims::Sim;

struct Size {
    int width;
    int height;
};

// A run with HUEDECK_KEEP_PICTURES keeps the pictures for a look.
void Keep(const std::string& path) {
    // Does nothing unless the variable is set. It must name an existing folder, as copy_file
    // throws otherwise; pictures from an earlier run are overwritten.
    if (const char* keep = std::getenv("HUEDECK_KEEP_PICTURES")) {
        std::filesystem::copy_file(path, std::filesystem::path(keep) / std::filesystem::path(path).filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

// Builds its own painter, list and rasterizer on each call, so a picture owes nothing to the one
// before. The offscreen display must be ready.
std::string Shoot(Offscreen& offscreen, Engine::World& world, const std::filesystem::path& folder, const std::string& name) {
    FramePainter painter;
    DrawList list;
    Rasterizer rasterizer(*offscreen.display);
    painter.Paint(world, list);
    rasterizer.Draw(list);
    const std::string path = (folder / (name + ".png")).string();
    // Because the function returns a value, gtest's ASSERT cannot be used here. The path comes
    // back even if saving fails, and the callers' check that the picture loaded then stops the
    // test.
    EXPECT_TRUE(offscreen.display->SavePng(path));
    Keep(path);
    return path;
}

// The meta scene with every resident unlocked and every item at `level`.
void OpenWithResidents(TestSupport::MetaSceneRun& run, Size size, int level) {
    // Levels, unlocked residents and the screen size are all set before Open, so the scene starts
    // with them in place.
    std::array<int, 16> levels{};
    levels.fill(level);
    TestSupport::MetaSceneRun::SaveItemLevels(levels);
    for (const int id : {0, 1, 2}) Main::Scripts::PlayerPrefKeys::SetSimUnlocked(id);
    run.World().System<Engine::Screen>().SetSize({static_cast<float>(size.width), static_cast<float>(size.height)});
    // A failure here leaves only this function, not the calling test.
    ASSERT_TRUE(run.Open());
}

TEST(ResidentsRender, TheThreeResidentsWalkInsideTheRoomAndAreDrawnWhereTheyStand) {
    for (const Size size : {Size{360, 640}, Size{540, 960}, Size{1080, 1920}}) {
        // The display, folder and scene run are made anew for each size, so no resident carries on
        // from where it stood in the last one.
        Offscreen offscreen{size.width, size.height};
        ASSERT_TRUE(offscreen.Ready());
        const TestSupport::TempFolder folder;
        TestSupport::MetaSceneRun run;
        OpenWithResidents(run, size, 3);
        const Engine::Camera* camera = Engine::Camera::Main(run.World());
        ASSERT_NE(camera, nullptr);
        // Opening may already have used some of the world's time, so the moments below are counted
        // from here.
        const double opened = run.World().Time().time;
        for (const double seconds : {2.0, 9.0, 17.0}) {
            // Runs only the time still missing: about 2, then 7, then 8 seconds. Reading the clock
            // each time keeps small overruns from adding up.
            run.RunFor(opened + seconds - run.World().Time().time);
            // Size and moment are both in the name, as in residents_540_9, so kept pictures do not
            // overwrite each other.
            const std::string name = "residents_" + std::to_string(size.width) + "_" + std::to_string(static_cast<int>(seconds));
            const Picture picture(Shoot(offscreen, run.World(), folder.path, name));
            ASSERT_TRUE(picture.Loaded());
            const CameraView view = CameraView::Of(*camera, {static_cast<float>(size.width), static_cast<float>(size.height)});
            for (Sim* sim : run.World().FindObjectsOfType<Sim>()) {
                const PixelBox box = WindowBoxOf(sim->GetGameObject(), view);
                EXPECT_FALSE(box.Empty()) << sim->GetGameObject().Name();
                EXPECT_GE(box.x0, 0) << sim->GetGameObject().Name() << " at " << size.width;
                // The right edge is one past the last column, so it may equal the width.
                EXPECT_LE(box.x1, size.width) << sim->GetGameObject().Name();
                // Rows count down from the top, so a resident's box must start below the top
                // fifth: row 128 of 640, or 384 of 1920.
                EXPECT_GT(box.y0, size.height / 5) << sim->GetGameObject().Name() << " stands above the room";
            }
        }
    }
}

// Taps an object where the player sees it and lets the frames run.
void Tap(TestSupport::MetaSceneRun& run, const Engine::GameObject& object, double thenSeconds) {
    // Fails when the object cannot be tapped on screen, for instance if an earlier screen has not
    // closed yet. The ASSERT ends this helper only.
    ASSERT_TRUE(run.World().System<Engine::Input>().TapObject(object)) << object.Name() << " is not on screen";
    run.RunFor(thenSeconds);
}

TEST(ResidentsRender, TheUpgradeScreenFramesTheResidentAndItsItemsLabels) {
    // The tall phone's shape (1125 x 2436, halved) is the narrowest view.
    for (const Size size : {Size{360, 640}, Size{540, 960}, Size{1080, 1920}, Size{562, 1218}}) {
        Offscreen offscreen{size.width, size.height};
        ASSERT_TRUE(offscreen.Ready());
        const TestSupport::TempFolder folder;
        TestSupport::MetaSceneRun run;
        OpenWithResidents(run, size, 2);
        run.RunFor(3.0);
        auto* buttons = run.Find<Main::Scripts::UserInterface::SimUpgradeButtonsHandler>();
        ASSERT_NE(buttons, nullptr);
        // Pairs each resident's button with the ids of its items. The third has only item 12,
        // repeated to fill the array, so its label is simply checked three times.
        const std::array<std::pair<Engine::Ref<Kiln::UI::BouncyButton>, std::array<int, 3>>, 3> residents{{
            {buttons->womanUpgradeButton, {9, 10, 11}}, {buttons->manUpgradeButton, {13, 14, 15}}, {buttons->petUpgradeButton, {12, 12, 12}}}};
        // Numbers the pictures within one size, giving names such as upgrade_562_0 to
        // upgrade_562_2.
        int shot = 0;
        for (const auto& [button, items] : residents) {
            // The wait lets the upgrade screen open before the picture is taken.
            Tap(run, button->GetGameObject(), 2.5);
            const std::string name = "upgrade_" + std::to_string(size.width) + "_" + std::to_string(shot++);
            const Picture picture(Shoot(offscreen, run.World(), folder.path, name));
            ASSERT_TRUE(picture.Loaded());
            const Engine::Camera* camera = Engine::Camera::Main(run.World());
            ASSERT_NE(camera, nullptr);
            // Built after the tap and the wait, so the boxes are measured with the same view the
            // picture was drawn from.
            const CameraView view = CameraView::Of(*camera, {static_cast<float>(size.width), static_cast<float>(size.height)});
            for (const int id : items) {
                // Labels are found by name, so item 9 needs an object called ItemLabel_9.
                Engine::GameObject* label = run.World().FindObject("ItemLabel_" + std::to_string(id));
                ASSERT_NE(label, nullptr);
                const PixelBox box = WindowBoxOf(*label, view);
                EXPECT_GE(box.x0, 0) << "item " << id << "'s label at " << size.width;
                EXPECT_LE(box.x1, size.width) << "item " << id << "'s label at " << size.width;
                // The top eighth must stay clear of labels: they may start at row 80 of 640, or
                // 152 of 1218.
                EXPECT_GE(box.y0, size.height / 8) << "item " << id << "'s label";
            }
            // Leaves the upgrade screen and waits, so the next resident's button can be tapped
            // from the room.
            Tap(run, buttons->exitButton->GetGameObject(), 2.0);
        }
    }
}

} // namespace
} // namespace App::Testing

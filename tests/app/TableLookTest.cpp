/*
 * Draws one table material at a time offscreen and judges its look from the resulting picture.
 * Table builds a small world with a camera and a plane, paints it into a draw list and returns the
 * snapshot. The test then counts distinct colours, counts dark seams along the two middle lines of
 * the picture, and compares the colours around the centre.
 */
#include "app/render/DrawList.h"
#include "app/render/FramePainter.h"
#include "app/render/Shading.h"
#include "tests/app/OffscreenTestSupport.h"
#include "tests/support/TempFolder.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/MeshFilter.h"
#include "engine/ui/MeshRenderer.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace App::Testing {
namespace {

using Engine::Color;

// The screen, the display and the seam scan all use these two sizes and must agree, since the scan
// turns them directly into pixel positions.
constexpr int kWidth = 360;
constexpr int kHeight = 640;

// The table of each look alone, seen from straight above as in the game.
class TableLookTest : public ::testing::Test {
protected:
    // The world is local, so each call starts from an empty one, while the display and the folder
    // are shared by the calls within a test. The file is named after the material, so drawing the
    // same material again writes to the same path.
    std::unique_ptr<Picture> Table(const std::string& material) {
        Engine::World world;
        world.System<Engine::Screen>().SetSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
        Engine::GameObject& eye = world.CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<Engine::Camera>().SetFieldOfView(40.0f);
        eye.GetTransform().SetPosition({0.0f, 20.0f, 0.0f});
        eye.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        Engine::GameObject& table = world.CreateObject("Table");
        table.AddComponent<Engine::MeshFilter>(Engine::PrimitiveShape::Plane);
        table.AddComponent<Engine::MeshRenderer>(Engine::Material(material));
        table.GetTransform().SetLocalScale({10.2f, 1.0f, 16.8f});
        FramePainter painter;
        DrawList list;
        painter.Paint(world, list);
        return Snapshot(offscreen, list, folder.path / (material + ".png"));
    }

    // Sharp dark lines crossed by a line of pixels through the middle of
    // the screen, across (rows) or along (columns): a pixel darker than
    // both its neighbours three pixels away.
    static int SeamsCrossed(const Picture& picture, bool across) {
        int seams = 0;
        bool inSeam = false;
        const int length = across ? kWidth : kHeight;
        // The scan keeps three pixels away from both ends so that at(i - 3) and at(i + 3) stay
        // inside the picture.
        for (int i = 3; i < length - 3; ++i) {
            const auto at = [&](int step) {
                return Luminance(across ? picture.At(step, kHeight / 2) : picture.At(kWidth / 2, step));
            };
            const float here = at(i);
            // Both sides must be brighter by more than 0.03, so a steady shade from light to dark
            // is no seam: there one side is darker than the pixel.
            const bool dark = here < at(i - 3) - 0.03f && here < at(i + 3) - 0.03f;
            // Only the change from not dark to dark counts, so a seam several pixels wide is
            // counted once: dark pixels at 50, 51 and 52 add 1, not 3.
            if (dark && !inSeam) ++seams;
            inSeam = dark;
        }
        return seams;
    }

    Offscreen offscreen{kWidth, kHeight};
    TestSupport::TempFolder folder;
};

TEST_F(TableLookTest, EachTableHasItsOwnColourAndASurfaceNotADebugGrid) {
    ASSERT_TRUE(offscreen.Ready());
    const struct {
        const char* material;
        bool boards;
    } cases[] = {{"TableWood", true}, {"TableFelt", false}, {"TableSlate", false}};
    for (const auto& c : cases) {
        const auto picture = Table(c.material);
        ASSERT_TRUE(picture->Loaded()) << c.material;
        EXPECT_GT(picture->DistinctColours(), 12u) << c.material << " is flat";
        if (c.boards) {
            EXPECT_GE(SeamsCrossed(*picture, true), 4) << "boards side by side";
        } else {
            EXPECT_EQ(SeamsCrossed(*picture, true), 0) << c.material << " shows lines across";
            EXPECT_EQ(SeamsCrossed(*picture, false), 0) << c.material << " shows lines along";
        }
    }
    // The pictures of the loop are gone after each pass, so the tables are drawn again for the
    // comparison between materials.
    const Color wood = Table("TableWood")->Around({kWidth * 0.5f, kHeight * 0.5f});
    const Color felt = Table("TableFelt")->Around({kWidth * 0.5f, kHeight * 0.5f});
    const Color slate = Table("TableSlate")->Around({kWidth * 0.5f, kHeight * 0.5f});
    EXPECT_GT(wood.r, wood.b + 0.2f) << "oak is warm";
    EXPECT_GT(felt.g, felt.r + 0.2f) << "baize is green";
    EXPECT_GT(slate.b, slate.r + 0.05f) << "slate is a cool grey";
    EXPECT_LT(Luminance(slate), Luminance(wood)) << "slate is the dark one";
}

} // namespace
} // namespace App::Testing

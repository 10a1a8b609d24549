// The game scene laid out on the screens players hold: the decks use the
// table the interface leaves free, and the interface's pieces keep apart.

#include "tests/scenes/GameRunTest.h"
#include "tests/support/InterfaceRects.h"

#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/ScreenLayout.h"
#include "puzzle/LevelGenerator.h"
#include "puzzle/TableFootprint.h"
#include "puzzle/TableGeometry.h"
#include "scenes/Scenes.h"
#include "scenes/TableCamera.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Huedeck {
namespace {

namespace Table = Main::Scripts::GamePlay::TableGeometry;
using Engine::Rect;
using Engine::Vector2;

struct ScreenCase {
    Vector2 size;
    // The level played ("LevelOrderV300" slot), 0 for the first.
    int levelSlot = 0;
};

// Names the case in the failure traces; sizes are cut to whole pixels, so the first case reads
// "360x640 level slot 0".
std::string Describe(const ScreenCase& given) {
    return std::to_string(static_cast<int>(given.size.x)) + "x" + std::to_string(static_cast<int>(given.size.y)) + " level slot " +
           std::to_string(given.levelSlot);
}

using TestSupport::Inside;

class TableFramingTest : public Testing::GameRunTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // The game scene of the case's level, built and framed on the case's screen.
    void OpenLevel() {
        const ScreenCase& given = GetParam();
        // The raw string is split around the number: slot 49 sends {"LevelOrderV300": "49"}, an
        // order of one entry that makes that asset the first level. Slot 0 sends nothing and
        // leaves the built-in order.
        if (given.levelSlot > 0) SetRemoteValues(R"({"LevelOrderV300": ")" + std::to_string(given.levelSlot) + R"("})");
        Launch();
        game->Start();
        // Set before the game scene opens, so the level is laid out for this screen from the
        // start.
        World().System<Engine::Screen>().SetSize(given.size);
        RunUntilScene(Scenes::kGame, 30.0);
        // Ten frames for the level, the layout and the camera to settle before they are measured.
        for (int frame = 0; frame < 10; ++frame) World().Step(Engine::FixedStep);
        camera = World().FindObjectOfType<TableCamera>();
        layout = World().FindObjectOfType<Kiln::UI::ScreenLayout>();
        const auto* generator = World().FindObjectOfType<Main::Scripts::GamePlay::LevelGenerator>();
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(layout, nullptr);
        ASSERT_NE(generator, nullptr);
        ASSERT_NE(generator->LevelData(), nullptr);
        level = generator->LevelData();
        // The remote order reached the level builder: the chosen levels have more than two decks.
        if (given.levelSlot > 0) {
            EXPECT_GT(level->deckData.deckCount, 2);
        }
    }

    // Null until OpenLevel fills them. The world and the generator own what they point to, so the
    // tests must not delete or keep them.
    TableCamera* camera = nullptr;
    Kiln::UI::ScreenLayout* layout = nullptr;
    const Main::Scripts::GamePlay::LevelData* level = nullptr;
};

TEST_P(TableFramingTest, TheDecksFillTheFreeTableCentredAndInsideIt) {
    OpenLevel();
    const Vector2 screen = GetParam().size;
    const Rect free = layout->FreeRect();
    // The bounds are in table units; the camera turns them into screen pixels, so they can be
    // compared with the free rectangle.
    const Rect decks = camera->ScreenRectOf(Table::RestBounds(*level));
    SCOPED_TRACE(Describe(GetParam()));

    // One of the two is enough, because decks scaled evenly can fill only one side when their
    // proportions differ from the free table's. On a free table of 1000 x 500, decks 300 high pass
    // whatever their width.
    const bool fillsWidth = decks.width >= 0.7f * free.width;
    const bool fillsHeight = decks.height >= 0.6f * free.height;
    EXPECT_TRUE(fillsWidth || fillsHeight) << "the decks take " << decks.width / free.width << " of the free width and "
                                           << decks.height / free.height << " of its height";
    EXPECT_NEAR(decks.Center().x, free.Center().x, 2.0f);
    EXPECT_NEAR(decks.Center().y, free.Center().y, 2.0f);
    EXPECT_TRUE(Inside(decks, free)) << "a card rests under the interface";
    // Keeps a level with few decks from being enlarged without limit: on a screen 1080 wide a card
    // may take 270 pixels, with half a pixel for rounding.
    EXPECT_LE(Table::kCardWidth * camera->PixelsPerUnit(), 0.25f * screen.x + 0.5f) << "a card wider than a quarter of the screen";

    // The piles, the fan-out and the pins stay over the free table; the cards
    // opened for a selection stay on the screen and off the banner.
    EXPECT_TRUE(Inside(camera->ScreenRectOf(Table::ReachBounds(*level, 0.0f)), free));
    // Starts at the banner's height and is shorter by the same amount, so its far edge is still
    // the screen's.
    const Rect above{0.0f, Kiln::UI::ScreenLayout::BannerShare * screen.y, screen.x, screen.y * (1.0f - Kiln::UI::ScreenLayout::BannerShare)};
    EXPECT_TRUE(Inside(camera->ScreenRectOf(Table::OpenBounds(*level, 0.0f)), above));
}

TEST_P(TableFramingTest, NoTwoPiecesOfTheInterfaceOverlapAndNoneIsCutAtTheEdges) {
    OpenLevel();
    SCOPED_TRACE(Describe(GetParam()));
    const Vector2 screen = GetParam().size;
    const auto rects = TestSupport::InterfaceRects(World(), *layout);
    // Without a least number of pieces, an empty list would have no faults and pass.
    ASSERT_GE(rects.size(), 9u);
    // Compared with an empty list rather than by its size, so a failure prints the faults
    // themselves.
    EXPECT_EQ(TestSupport::LayoutFaults(rects, screen), std::vector<std::string>{});
}

TEST_P(TableFramingTest, TheStartTitleKeepsOffTheFaceDownPilesAndTheInterface) {
    OpenLevel();
    SCOPED_TRACE(Describe(GetParam()));
    const Vector2 screen = GetParam().size;
    // Measures the piles as they lie before the deal, gathered and face down, since that is what
    // the title is shown with; the resting decks take other bounds.
    const Rect piles = camera->ScreenRectOf(Table::GatheredBounds(*level));
    const auto interface = TestSupport::InterfaceRects(World(), *layout);
    for (const char* name : {"LevelPanel", "TapToStartText"}) {
        const Engine::GameObject* found = World().FindObject(name);
        ASSERT_NE(found, nullptr) << name;
        const Rect shown = Engine::RectTransform::Of(*found)->ScreenRect();
        EXPECT_FALSE(TestSupport::Overlap(shown, piles)) << name << " lies over the face-down piles";
        EXPECT_TRUE(Inside(shown, {0.0f, 0.0f, screen.x, screen.y})) << name << " is cut at the edge";
        // Checked against each piece in turn, so the message names both the title's part and the
        // piece it meets.
        for (const auto& [piece, rect] : interface) EXPECT_FALSE(TestSupport::Overlap(shown, rect)) << name << " overlaps " << piece;
    }
}

TEST_P(TableFramingTest, EveryPromptFitsTheScreenAboveTheBanner) {
    OpenLevel();
    SCOPED_TRACE(Describe(GetParam()));
    const Vector2 screen = GetParam().size;
    const float banner = Kiln::UI::ScreenLayout::BannerShare * screen.y;
    const Rect room{0.0f, banner, screen.x, screen.y - banner};
    int prompts = 0;
    for (const auto& entry : layout->Entries()) {
        // An entry holds a spot for each arrangement; only the one for the current mode is on this
        // screen.
        const auto& spot = layout->Mode() == Kiln::UI::LayoutMode::Wide ? entry.wide : entry.portrait;
        // The pieces that take an edge are the other test's; the rest are the prompts and panels over the table.
        if (spot.edge != Kiln::UI::LayoutEdge::None || !entry.element) continue;
        ++prompts;
        const Rect shown = layout->SpotRect(entry);
        EXPECT_TRUE(Inside(shown, room)) << entry.element->GetGameObject().Name() << " at " << shown.x << ", " << shown.y
                                         << " size " << shown.width << " x " << shown.height << " is cut or under the banner";
    }
    // The exact count keeps the loop from passing with nothing checked. Adding or removing a
    // prompt, or giving one an edge, changes it, and the number has to follow.
    EXPECT_EQ(prompts, 9) << "the two success panels, the out-of-moves and energy prompts, the settings and the tutorial's four texts";
}

TEST_P(TableFramingTest, AWideScreenGetsItsOwnArrangement) {
    OpenLevel();
    const Vector2 screen = GetParam().size;
    const auto mode = layout->Mode();
    // A square screen counts as wide, because equal sides take the first branch.
    EXPECT_EQ(mode, screen.x >= screen.y ? Kiln::UI::LayoutMode::Wide : Kiln::UI::LayoutMode::Portrait);
    // Lettering is never drawn smaller than on a 1125 x 2000 (or 2000 x 1125) canvas.
    const auto* canvas = layout->canvas.Get();
    ASSERT_NE(canvas, nullptr);
    const Vector2 box = mode == Kiln::UI::LayoutMode::Wide ? Kiln::UI::ScreenLayout::WideBox : Kiln::UI::ScreenLayout::PortraitBox;
    EXPECT_GE(canvas->Size().x, box.x - 0.5f);
    EXPECT_GE(canvas->Size().y, box.y - 0.5f);
    // One side matches the box and the other may only be longer. With the screen's proportions
    // kept, 1536 x 2048 is scaled by 1.024, the smaller of the two ratios, and comes to 1500 x
    // 2000.
    EXPECT_TRUE(std::abs(canvas->Size().x - box.x) < 0.5f || std::abs(canvas->Size().y - box.y) < 0.5f);
}

// Each test above runs once on each of these screens. Where the slot is left out it is 0, the
// first level; the deeper slots are tried both upright and wide, since more decks press
// differently on each shape.
INSTANTIATE_TEST_SUITE_P(Screens, TableFramingTest,
                         ::testing::Values(ScreenCase{{360.0f, 640.0f}}, ScreenCase{{540.0f, 960.0f}},
                                           ScreenCase{{1080.0f, 1920.0f}}, ScreenCase{{1125.0f, 2436.0f}},
                                           ScreenCase{{1536.0f, 2048.0f}}, ScreenCase{{1920.0f, 1080.0f}},
                                           ScreenCase{{960.0f, 540.0f}}, ScreenCase{{2048.0f, 1536.0f}},
                                           // The largest level, with the most decks.
                                           ScreenCase{{540.0f, 960.0f}, 49}, ScreenCase{{1920.0f, 1080.0f}, 49},
                                           ScreenCase{{360.0f, 640.0f}, 25}, ScreenCase{{960.0f, 540.0f}, 25}));

// Needs only a camera in a bare world: no level is loaded, so the change in position can come only
// from the screen's size.
TEST(TableCameraResizeTest, FollowsTheScreenWhenItChanges) {
    Engine::World world;
    Engine::GameObject& object = world.CreateObject("Main Camera");
    object.AddComponent<Engine::Camera>();
    TableCamera& framing = object.AddComponent<TableCamera>();
    // A copy, so the later moves of the camera do not change it.
    const Engine::Vector3 onPhone = object.GetTransform().Position();
    world.System<Engine::Screen>().SetSize({2000.0f, 2000.0f});
    // Read without a step in between, so the camera must have followed by the time SetSize
    // returns, not in the next frame.
    const Engine::Vector3 afterResize = object.GetTransform().Position();
    EXPECT_NE(afterResize, onPhone);
    // The resize framed it exactly as framing on that screen from scratch does.
    framing.Frame();
    // Framing again on the same screen must change nothing; a difference would mean that the
    // result depends on the screen before it.
    EXPECT_EQ(object.GetTransform().Position(), afterResize);
}

} // namespace
} // namespace Huedeck

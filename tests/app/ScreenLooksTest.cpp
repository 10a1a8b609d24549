// Pictures of the game as a player first sees it, drawn offscreen by the
// front-end's own painter at the sizes players hold: the first level in
// play, its success panel and the meta scene, upright and sideways. Each is
// checked loosely: the picture is not blank, the decks found by their
// colours in the picture fill their share of the free table, and no two
// pieces of the interface overlap.

#include "app/render/DrawList.h"
#include "app/render/FramePainter.h"
#include "tests/app/OffscreenTestSupport.h"
#include "tests/support/InterfaceRects.h"
#include "tests/support/TempFolder.h"

#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/ScreenLayout.h"
#include "puzzle/Card.h"
#include "puzzle/LevelGenerator.h"
#include "scenes/HuedeckGame.h"
#include "scenes/Scenes.h"
#include "shell/GameManager.h"
#include "shell/PlayerPrefKeys.h"
#include "shell/SceneType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace App::Testing {
namespace {

using Engine::Rect;
using Engine::Vector2;
using Main::Scripts::GamePlay::Card;

// The window rectangle (top-left origin, as the picture's rows run) of a
// screen rectangle (bottom-left origin).
Rect InWindow(const Rect& screen, float height) { return {screen.x, height - screen.y - screen.height, screen.width, screen.height}; }

// The box round the picture's pixels that show one of the colours, ignoring
// rows and columns with only a few such pixels (a stray edge or a glint).
std::optional<Rect> BoxOfColours(const Picture& picture, const std::vector<Engine::Color>& colours, float tolerance) {
    // Matching pixels are counted per column and per row. Every second pixel is sampled both ways,
    // so the odd entries stay at zero.
    std::vector<int> columns(static_cast<std::size_t>(picture.Width()), 0);
    std::vector<int> rows(static_cast<std::size_t>(picture.Height()), 0);
    for (int y = 0; y < picture.Height(); y += 2) {
        for (int x = 0; x < picture.Width(); x += 2) {
            const Engine::Color seen = picture.At(x, y);
            const bool card = std::any_of(colours.begin(), colours.end(),
                                          [&](const Engine::Color& colour) { return LooksLike(seen, colour, tolerance); });
            if (!card) continue;
            ++columns[static_cast<std::size_t>(x)];
            ++rows[static_cast<std::size_t>(y)];
        }
    }
    // How many matching samples a row or column needs to count. It grows with the picture: 3 at a
    // height of 640, 9 at 1920, and never below 3.
    const int least = std::max(3, picture.Height() / 200);
    // Gives the size of the list when no entry reaches the threshold, which the check further down
    // reads as nothing found.
    const auto first = [least](const std::vector<int>& counts) {
        const auto found = std::find_if(counts.begin(), counts.end(), [least](int count) { return count >= least; });
        return static_cast<int>(found - counts.begin());
    };
    // Searches from the back and turns the reverse iterator into an index. For counts 0, 5, 7, 0
    // and a threshold of 3, the search stops at the 7, rend minus found is 3, and the result is 2.
    const auto last = [least](const std::vector<int>& counts) {
        const auto found = std::find_if(counts.rbegin(), counts.rend(), [least](int count) { return count >= least; });
        return static_cast<int>(counts.rend() - found) - 1;
    };
    const int left = first(columns);
    const int top = first(rows);
    // Once both first indices are in range, some column and some row reach the threshold, so
    // last() cannot come out as -1 below.
    if (left >= picture.Width() || top >= picture.Height()) return std::nullopt;
    // The 2 added stands for the sampling step, since the last sample covers two pixels: with
    // samples from 100 to 198 the width is 100.
    return Rect{static_cast<float>(left), static_cast<float>(top), static_cast<float>(last(columns) - left + 2),
                static_cast<float>(last(rows) - top + 2)};
}

// Starts a whole game for each test and window size, with the save in memory. The tests drive it
// by stepping the world and queueing input, then call Shoot to paint the current state and read
// the picture back. The parameter is both the size of the offscreen display and the screen size
// the game is told.
class ScreenLooksTest : public ::testing::TestWithParam<Vector2> {
protected:
    ScreenLooksTest() : offscreen(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y)) {
        Engine::Log::SetQuiet(true);
        Huedeck::GameOptions options;
        options.memorySave = true;
        // The fixture writes no such file, so the game starts without a remote configuration from
        // the test.
        options.remoteConfigFile = (folder.path / "none.json").string();
        options.headless = true;
        game = std::make_unique<Huedeck::HuedeckGame>(options);
        game->Start();
        World().System<Engine::Screen>().SetSize(GetParam());
    }
    // Quiet is set through a static call and would outlast the fixture, so it is taken back for
    // later tests.
    ~ScreenLooksTest() override { Engine::Log::SetQuiet(false); }

    [[nodiscard]] Engine::World& World() { return game->World(); }
    // Counts game time, not real time, and stops at the first step that reaches the end, so it may
    // run over by part of a step.
    void Seconds(double seconds) {
        const double end = World().Time().time + seconds;
        while (World().Time().time < end) World().Step(Engine::FixedStep);
    }
    // Takes no step if the condition already holds. Reaching the limit is not reported as a
    // failure, so the caller's later checks have to notice it.
    void RunUntil(const std::function<bool()>& done, double limit) {
        const double end = World().Time().time + limit;
        while (!done() && World().Time().time < end) World().Step(Engine::FixedStep);
    }
    // Press and release are each followed by a step, so they reach the game in separate frames.
    // The point is in screen coordinates, with the origin at the bottom left.
    void TapAt(Vector2 point) {
        Engine::Input& input = World().System<Engine::Input>();
        input.QueuePointerDown(point);
        World().Step(Engine::FixedStep);
        input.QueuePointerUp(point);
        World().Step(Engine::FixedStep);
    }
    // A failed ASSERT leaves this helper but not the test that called it, which carries on without
    // the tap.
    void Tap(const Engine::GameObject& target) {
        const auto point = World().System<Engine::Input>().ScreenPointOf(target);
        ASSERT_TRUE(point.has_value()) << target.Name();
        TapAt(*point);
    }
    // The start overlay is used without a null check, so it must exist 0.3 s after the game scene
    // becomes active. The 2.5 s after the tap let the level set itself out before a picture or a
    // move.
    void OpenLevelOne() {
        RunUntil([this] { return World().ActiveScene().Name() == Huedeck::Scenes::kGame; }, 30.0);
        Seconds(0.3);
        Tap(*World().FindObject("FullscreenTapToStart"));
        Seconds(2.5);
    }
    // Level 1 in one move: the top card of the first deck for the middle card of the second.
    void WinLevelOne() {
        std::vector<Card*> cards = World().FindObjectsOfType<Card>();
        // Compares the card's first colour entry, so a card must have at least one. If several
        // cards match, the first in the list is taken.
        const auto cardOf = [&](int family, int step) -> Card* {
            for (Card* card : cards) {
                const auto& data = card->colorDataList.colorData.front();
                if (data.mainColorID == family && data.colorHue == step) return card;
            }
            return nullptr;
        };
        // Family and step of the two cards, true to the first level's data. If that data changes,
        // the assertions below stop the move instead of tapping something else.
        Card* first = cardOf(1, 1);
        Card* second = cardOf(0, 2);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        Tap(first->GetGameObject());
        Seconds(0.4);
        Tap(second->GetGameObject());
    }
    // The painter is kept between shots, but the list is cleared first. The name becomes the file
    // name, so two shots in one test need different names if both files are to remain.
    [[nodiscard]] std::unique_ptr<Picture> Shoot(const std::string& name) {
        list.Clear();
        painter.Paint(World(), list);
        return Snapshot(offscreen, list, folder.path / (name + ".png"));
    }
    [[nodiscard]] Kiln::UI::ScreenLayout& Layout() {
        auto* layout = World().FindObjectOfType<Kiln::UI::ScreenLayout>();
        EXPECT_NE(layout, nullptr);
        return *layout;
    }
    void ExpectCleanInterface() {
        const auto rects = TestSupport::InterfaceRects(World(), Layout());
        // A minimum count, so that an empty list of rectangles cannot pass as one without faults.
        EXPECT_GE(rects.size(), 4u);
        // Comparing with an empty list instead of asking for empty() makes a failure print the
        // faults themselves.
        EXPECT_EQ(TestSupport::LayoutFaults(rects, GetParam()), std::vector<std::string>{});
    }
    static void ExpectNotBlank(const Picture& picture) {
        ASSERT_TRUE(picture.Loaded());
        EXPECT_GT(picture.DistinctColours(), 40u) << "a blank or nearly blank picture";
    }

    // Members are destroyed in reverse order, so the folder and the offscreen display outlast the
    // game, the painter and the list.
    TestSupport::TempFolder folder;
    Offscreen offscreen;
    std::unique_ptr<Huedeck::HuedeckGame> game;
    FramePainter painter;
    DrawList list;
};

TEST_P(ScreenLooksTest, TheFirstLevelsDecksFillTheFreeTable) {
    ASSERT_TRUE(offscreen.Ready());
    OpenLevelOne();
    const auto picture = Shoot("level-1");
    ExpectNotBlank(*picture);
    ExpectCleanInterface();

    const auto* generator = World().FindObjectOfType<Main::Scripts::GamePlay::LevelGenerator>();
    ASSERT_NE(generator, nullptr);
    ASSERT_NE(generator->LevelData(), nullptr);
    const auto decks = BoxOfColours(*picture, generator->LevelData()->cardData.cardColors, 0.09f);
    ASSERT_TRUE(decks.has_value()) << "no card colour in the picture";
    // The decks' box is in picture rows that run down, so the free rectangle is turned over to
    // match. At a height of 960, a rectangle at y 200 and 600 high starts at row 160.
    const Rect free = InWindow(Layout().FreeRect(), GetParam().y);
    // One direction is enough, because decks of a fixed shape cannot fill both on a table of
    // another shape. Decks of 360 x 300 on a free 500 x 700 pass with 0.72 of the width, though
    // they take 0.43 of the height.
    const bool fillsWidth = decks->width >= 0.7f * free.width;
    const bool fillsHeight = decks->height >= 0.6f * free.height;
    EXPECT_TRUE(fillsWidth || fillsHeight) << "the decks show over " << decks->width / free.width << " of the free width and "
                                           << decks->height / free.height << " of its height";
    // Their pins may rise a little above them, but no card lies under the interface.
    EXPECT_TRUE(TestSupport::Inside(*decks, {free.x - 4.0f, free.y - 4.0f, free.width + 8.0f, free.height + 8.0f}))
        << "cards at " << decks->x << ", " << decks->y << " size " << decks->width << " x " << decks->height;
}

TEST_P(ScreenLooksTest, TheSuccessPanelsTitleAndStarsClearTheLevelLabel) {
    ASSERT_TRUE(offscreen.Ready());
    OpenLevelOne();
    WinLevelOne();
    // The win, the panel 1.5 s later, and its three stars settled with their pops.
    Seconds(4.5);
    const auto picture = Shoot("success");
    ExpectNotBlank(*picture);
    const Engine::GameObject* heading = World().FindObject("HeadingRibbon");
    const Engine::GameObject* level = World().FindObject("LevelBar");
    const Engine::GameObject* slots = World().FindObject("StarSlots");
    ASSERT_NE(heading, nullptr);
    ASSERT_NE(level, nullptr);
    ASSERT_NE(slots, nullptr);
    // These rectangles are all in screen coordinates and are compared with each other, so no
    // turning over is needed here.
    const Rect title = Engine::RectTransform::Of(*heading)->ScreenRect();
    const Rect screen{0.0f, 0.0f, GetParam().x, GetParam().y};
    EXPECT_FALSE(TestSupport::Overlap(title, Engine::RectTransform::Of(*level)->ScreenRect()))
        << "the title lies over the level label";
    EXPECT_TRUE(TestSupport::Inside(title, screen)) << "the title is cut at the edge";
    EXPECT_TRUE(TestSupport::Inside(Engine::RectTransform::Of(*slots)->ScreenRect(), screen));
    // The three earned stars show gold in the middle of their slots.
    for (const char* name : {"StarPop0", "StarPop1", "StarPop2"}) {
        const Engine::GameObject* pop = World().FindObject(name);
        ASSERT_NE(pop, nullptr);
        const auto point = World().System<Engine::Input>().ScreenPointOf(*pop);
        ASSERT_TRUE(point.has_value());
        // The picture's rows run down while screen points run up: at a height of 960, a star at y
        // 600 is looked up in row 360.
        const Engine::Color seen = picture->Around({point->x, GetParam().y - point->y});
        EXPECT_GT(seen.r, 0.8f) << name << " is not a gold star";
        EXPECT_GT(seen.g, 0.6f) << name << " is not a gold star";
        EXPECT_LT(seen.b, 0.45f) << name << " is not a gold star";
    }
}

TEST_P(ScreenLooksTest, TheMetaSceneIsLaidOutForTheScreen) {
    ASSERT_TRUE(offscreen.Ready());
    // The meta scene comes after level 2; the save starts there.
    Main::Scripts::PlayerPrefKeys::SetCurrentLevel(3);
    // The game scene has to be up first, since the loader is fetched from the running game right
    // after.
    RunUntil([this] { return World().ActiveScene().Name() == Huedeck::Scenes::kGame; }, 30.0);
    // The way a level's end leads there: through the scene loader.
    auto* loader = Kiln::SceneManagement::GameManager::Instance();
    ASSERT_NE(loader, nullptr);
    loader->LoadAdventureScene(Main::Scripts::GlobalSettings::SceneType::AdventureScene);
    // The scene does not have to change within the call above, so the world is stepped for up to
    // 10 s until it does, and then one second more before the picture.
    RunUntil([this] { return World().ActiveScene().Name() == Huedeck::Scenes::kMeta; }, 10.0);
    Seconds(1.0);
    const auto picture = Shoot("meta");
    ExpectNotBlank(*picture);
    ExpectCleanInterface();
    ASSERT_NE(World().FindObject("SettingsButton"), nullptr) << "the meta scene has no gear";
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLooksTest,
                         ::testing::Values(Vector2{360.0f, 640.0f}, Vector2{540.0f, 960.0f}, Vector2{1080.0f, 1920.0f},
                                           Vector2{1920.0f, 1080.0f}, Vector2{960.0f, 540.0f}),
                         [](const ::testing::TestParamInfo<Vector2>& info) {
                             // Test names may hold only letters, digits and underscores. The casts
                             // matter: to_string of the float 360 would give 360.000000, and the
                             // dot is not allowed.
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

} // namespace
} // namespace App::Testing

/*
 * Renders cards to an offscreen picture and judges them by the brightness of chosen pixels. The
 * fixture builds a table, a light and a camera looking straight down; each test adds cards,
 * changes a material value, the selection or a position, and takes a snapshot. World points go
 * through the same camera to find the pixels to read, so the checks follow a card wherever it is
 * put. Apart from the numeral checks, a test mostly compares a later snapshot with a plain or
 * resting one taken first.
 */
#include "app/render/CameraView.h"
#include "app/render/DrawList.h"
#include "app/render/FramePainter.h"
#include "app/render/Shading.h"
#include "tests/app/OffscreenTestSupport.h"
#include "tests/support/TempFolder.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Collider.h"
#include "engine/input/Selectable.h"
#include "engine/input/TouchSelection.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Light.h"
#include "engine/ui/MeshFilter.h"
#include "engine/ui/MeshRenderer.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace App::Testing {
namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

// A phone's smallest screen, with cards as wide as the largest level shows
// them there (about 44 pixels).
constexpr int kWidth = 360;
// With the camera 20 units up and a 40 degree view, half the height spans 20 * tan(20°), about
// 7.28 units, so a unit on the table covers 320 / 7.28, about 44 pixels.
constexpr int kHeight = 640;
constexpr Color kCardColor{0.35f, 0.55f, 0.62f, 1.0f};

// Cards seen from straight above, as the game's table camera sees them.
class CardLooksTest : public ::testing::Test {
protected:
    CardLooksTest() {
        world.System<Engine::Screen>().SetSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
        Engine::GameObject& eye = world.CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        camera = &eye.AddComponent<Engine::Camera>();
        camera->SetFieldOfView(40.0f);
        eye.GetTransform().SetPosition({0.0f, 20.0f, 0.0f});
        eye.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        Engine::GameObject& sun = world.CreateObject("Sun");
        sun.AddComponent<Engine::Light>();
        sun.GetTransform().SetEulerAngles({60.0f, -30.0f, 0.0f});
        Engine::GameObject& table = world.CreateObject("Table");
        table.AddComponent<Engine::MeshFilter>(Engine::PrimitiveShape::Plane);
        table.AddComponent<Engine::MeshRenderer>(Engine::Material("TableFelt")).SetCastShadows(false);
        table.GetTransform().SetLocalScale({20.0f, 1.0f, 30.0f});
        selection = &world.CreateObject("Input").AddComponent<Engine::TouchSelection>();
    }

    // A card as the game builds one: a selectable root, its model a child.
    Engine::GameObject& Card(Vector3 at, const std::string& mesh = {}) {
        Engine::GameObject& root = world.CreateObject("Card");
        root.GetTransform().SetPosition(at);
        // The collider has the size of the scaled model, so a tap on the visible card is a tap on
        // its root.
        root.AddComponent<Engine::BoxCollider>(Vector3{1.0f, 0.06f, 1.4f});
        root.AddComponent<Engine::Selectable>();
        Engine::GameObject& model = world.CreateObject("CardModel", &root.GetTransform());
        model.GetTransform().SetLocalScale({1.0f, 0.06f, 1.4f});
        if (mesh.empty()) {
            model.AddComponent<Engine::MeshFilter>(Engine::PrimitiveShape::RoundedCard);
        } else {
            model.AddComponent<Engine::MeshFilter>(mesh);
        }
        model.AddComponent<Engine::MeshRenderer>(Engine::Material("Card", kCardColor));
        return root;
    }
    static Engine::Material& MaterialOf(Engine::GameObject& card) {
        // Relies on the model being the root's first child, as Card() leaves it; the root itself
        // has no renderer.
        return card.GetTransform().Children().front()->GetGameObject().GetComponent<Engine::MeshRenderer>()->GetMaterial();
    }
    [[nodiscard]] Vector2 Window(Vector3 world) const {
        return CameraView::Of(*camera, {static_cast<float>(kWidth), static_cast<float>(kHeight)}).WorldToWindow(world);
    }
    // Where a point of a card's face, in world units from its middle, is seen.
    [[nodiscard]] Vector2 OnFace(const Engine::GameObject& card, Vector2 offset) const {
        const Vector3 centre = card.GetTransform().Position();
        // Half the card's 0.06 thickness lifts the point from the centre to the top face. The
        // offset's second part runs along z, which points up the screen. Right only for cards that
        // are not turned.
        return Window({centre.x + offset.x, centre.y + 0.03f, centre.z + offset.y});
    }

    std::unique_ptr<Picture> Frame(const std::string& name) {
        // Paints the world as it stands without stepping it, so a test can change one thing
        // between two snapshots and know that nothing else moved.
        painter.Paint(world, list);
        return Snapshot(offscreen, list, folder.path / (name + ".png"));
    }

    Offscreen offscreen{kWidth, kHeight};
    Engine::World world;
    // Both pointers are set in the constructor and refer to components on objects of the world
    // above.
    Engine::Camera* camera = nullptr;
    Engine::TouchSelection* selection = nullptr;
    FramePainter painter;
    DrawList list;
    TestSupport::TempFolder folder;
};

// The dark pixels of a patch: the numeral's ink on its white badge.
using InkMask = std::vector<bool>;

// Reads a square of 2 * half + 1 pixels a side, row by row, so a half of 7 gives 225 entries.
// Masks taken with the same half can be compared entry by entry.
InkMask InkAround(const Picture& picture, Vector2 centre, int half) {
    InkMask mask;
    for (int y = -half; y <= half; ++y) {
        for (int x = -half; x <= half; ++x) {
            mask.push_back(Luminance(picture.At(static_cast<int>(centre.x) + x, static_cast<int>(centre.y) + y)) < 0.3f);
        }
    }
    return mask;
}

int Count(const InkMask& mask) { return static_cast<int>(std::count(mask.begin(), mask.end(), true)); }

// Both masks must have the same size, since the loop runs over the first and indexes the second.
int Difference(const InkMask& a, const InkMask& b) {
    int different = 0;
    for (std::size_t i = 0; i < a.size(); ++i) different += a[i] != b[i] ? 1 : 0;
    return different;
}

TEST_F(CardLooksTest, EveryStepShowsItsOwnNumeralReadableOnASmallScreen) {
    ASSERT_TRUE(offscreen.Ready());
    constexpr int kSteps = 7;
    std::vector<Engine::GameObject*> cards;
    for (int step = 0; step < kSteps; ++step) {
        // Seven cards one unit wide stand 1.1 apart, from -3.3 to 3.3. Their outer edges reach
        // 3.8, inside the roughly 4.1 units seen to either side.
        Engine::GameObject& card = Card({-3.3f + 1.1f * static_cast<float>(step), 0.03f, 1.0f});
        // Zero is a step like the others and must show a numeral; only a card whose value was left
        // unset stays unmarked.
        MaterialOf(card).SetFloat("_StepMark", static_cast<float>(step));
        cards.push_back(&card);
    }
    Engine::GameObject& themed = Card({-1.1f, 0.03f, -1.5f}, "Sock");
    MaterialOf(themed).SetFloat("_StepMark", 2.0f);
    Engine::GameObject& plain = Card({1.1f, 0.03f, -1.5f});
    const auto picture = Frame("steps");
    ASSERT_TRUE(picture->Loaded());

    // The far-left corner's badge of each card, where a deck's next card leaves it in view.
    const Vector2 corner{-0.27f, 0.47f};
    std::vector<InkMask> marks;
    for (int step = 0; step < kSteps; ++step) {
        // The 15 pixel patch is about 0.34 units wide and stays on the card: 0.27 + 0.17 is 0.44
        // of the half width 0.5, and 0.47 + 0.17 is 0.64 of the half length 0.7.
        marks.push_back(InkAround(*picture, OnFace(*cards[static_cast<std::size_t>(step)], corner), 7));
        EXPECT_GE(Count(marks.back()), 8) << "step " << step << " shows no numeral";
    }
    for (int a = 0; a < kSteps; ++a) {
        for (int b = a + 1; b < kSteps; ++b) {
            // Enough ink is not enough: each of the 21 pairs must also differ in at least 6 of the
            // 225 pixels, or a player could confuse two steps.
            EXPECT_GE(Difference(marks[static_cast<std::size_t>(a)], marks[static_cast<std::size_t>(b)]), 6)
                << "steps " << a << " and " << b << " look alike";
        }
    }
    // Card 3 stands at x = 0, right under the camera, so its two far corners are seen alike. The
    // tolerance is whole-number division: 20 ink pixels on the left allow 6 more or fewer on the
    // right.
    const int left = Count(marks[3]);
    const int right = Count(InkAround(*picture, OnFace(*cards[3], {-corner.x, corner.y}), 7));
    EXPECT_NEAR(right, left, left / 3) << "both far corners carry the numeral";
    EXPECT_GE(Count(InkAround(*picture, OnFace(themed, corner), 7)), 8) << "themed cards are marked too";
    EXPECT_EQ(Count(InkAround(*picture, OnFace(plain, corner), 7)), 0) << "no step asked, no mark";
    // No ink alone could also mean a pale badge without a numeral, so the corner must show the
    // card's own colour too.
    EXPECT_TRUE(LooksLike(picture->Around(OnFace(plain, corner)), kCardColor, 0.12f));
}

TEST_F(CardLooksTest, ASelectedCardIsOutlinedAndItsShadowGrowsWithTheLift) {
    ASSERT_TRUE(offscreen.Ready());
    Engine::GameObject& card = Card({0.0f, 0.03f, 0.0f});
    world.Step();
    const auto resting = Frame("resting");
    const auto lit = [](const Picture& picture, Vector2 at) {
        return Luminance(picture.At(static_cast<int>(at.x), static_cast<int>(at.y)));
    };
    // Outside the card's right edge, level with its middle: right beside
    // it, and a little further out, where the outline reaches once the card is up.
    const auto beside = [&](float pixels) { return OnFace(card, {0.5f, 0.0f}) + Vector2{pixels, 0.0f}; };
    const Vector2 close = beside(1.0f);
    const Vector2 further = beside(2.7f);
    // The bare table's brightness at the very pixel the outline will cover, the base for the
    // outline checks below.
    const float table = lit(*resting, close);

    const Vector2 tap = OnFace(card, {0.0f, 0.0f});
    // The tap is given with y counted from the bottom, while OnFace counts rows from the top.
    selection->HandleTap({tap.x, static_cast<float>(kHeight) - tap.y});
    ASSERT_EQ(selection->SelectedCount(), 1u);
    const auto tapped = Frame("tapped");
    EXPECT_GT(lit(*tapped, close), table + 0.25f) << "a bright outline hugs the selected card";
    // While the card still rests, the outline must be thinner than 2.7 pixels; this gives the
    // wider one after the lift something to differ from.
    EXPECT_LT(lit(*tapped, further), table + 0.1f);

    card.GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
    const auto lifted = Frame("lifted");
    // The place is worked out again because the raised card is nearer the camera: its edge moves
    // from about 22.0 to 22.6 pixels from the middle.
    EXPECT_GT(lit(*lifted, beside(2.7f)), table + 0.25f) << "the outline widens as the card goes up";

    // The card stays at 0.5, so this snapshot differs from the lifted one by the selection alone.
    selection->DeselectAll();
    const auto raisedOnly = Frame("raised");
    EXPECT_LT(lit(*raisedOnly, beside(1.0f)), table + 0.1f) << "no outline without the selection";
    // The shadow: table pixels darkened around the card, beside it on every side.
    const float tableLight = Luminance(resting->Around(OnFace(card, {2.0f, 0.0f})));
    const auto shadowed = [&](const Picture& picture) {
        // A larger z lies higher on the screen and so has a smaller row. That is why the low
        // corner takes z = 1.4 and the high one -1.4.
        const Vector2 low = OnFace(card, {-1.2f, 1.4f});
        const Vector2 high = OnFace(card, {1.2f, -1.4f});
        // The box left out is 0.12 units, some 5 pixels, larger than the card on each side, so
        // that the face, its edge and the outline do not count as shadow.
        const Vector2 faceLow = OnFace(card, {-0.62f, 0.82f});
        const Vector2 faceHigh = OnFace(card, {0.62f, -0.82f});
        int dark = 0;
        for (int y = static_cast<int>(low.y); y <= static_cast<int>(high.y); ++y) {
            for (int x = static_cast<int>(low.x); x <= static_cast<int>(high.x); ++x) {
                const bool onCard = x >= faceLow.x && x <= faceHigh.x && y >= faceLow.y && y <= faceHigh.y;
                if (!onCard && Luminance(picture.At(x, y)) < tableLight - 0.05f) ++dark;
            }
        }
        return dark;
    };
    // Multiplying before dividing keeps the half: 101 dark pixels ask for more than 151, not more
    // than 101.
    EXPECT_GT(shadowed(*lifted), shadowed(*raisedOnly) * 3 / 2) << "a lifted selected card throws a bigger shadow";
}

TEST_F(CardLooksTest, ACompletedDeckShinesOnlyWhileItsSweepRuns) {
    ASSERT_TRUE(offscreen.Ready());
    Engine::GameObject& card = Card({0.0f, 0.03f, 0.0f});
    const Vector2 middle = OnFace(card, {0.0f, 0.0f});
    const float plain = Luminance(Frame("plain")->Around(middle));
    // Only the value half way shows light. Both ends of the sweep and a value below it must look
    // like the untouched card.
    const struct {
        float shine;
        bool shows;
    } cases[] = {{0.5f, true}, {0.0f, false}, {1.0f, false}, {-1.0f, false}};
    // One card serves all cases, so the first leaves it shining and the next also proves that the
    // light goes away again.
    for (const auto& c : cases) {
        MaterialOf(card).SetFloat("_Shine", c.shine);
        const float seen = Luminance(Frame("shine")->Around(middle));
        if (c.shows) {
            EXPECT_GT(seen, plain + 0.12f) << "half way, the band of light crosses the middle";
        } else {
            EXPECT_NEAR(seen, plain, 0.01f) << "no sweep at " << c.shine;
        }
    }
}

} // namespace
} // namespace App::Testing

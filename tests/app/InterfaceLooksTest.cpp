/*
 * Paints small worlds of interface elements off screen and checks the result, so keys, cards and
 * panels are judged by what reaches the window. A test builds elements on the fixture's canvas,
 * steps the world after changing input or a sprite, and then takes a Frame, which repaints the one
 * shared draw list and reads the pixels back from a PNG. Places to look at are worked out from
 * canvas units by WindowOf. Captions are looked up in the draw list instead, so Label answers for
 * the last frame painted.
 */
#include "app/render/DrawList.h"
#include "app/render/FramePainter.h"
#include "app/render/Shading.h"
#include "tests/app/OffscreenTestSupport.h"
#include "tests/support/TempFolder.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceBuilder.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace App::Testing {
namespace {

using Engine::Color;
using Engine::Vector2;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr Color kPanel{0.09f, 0.11f, 0.18f, 1.0f};
constexpr Color kKey{0.98f, 0.62f, 0.16f, 1.0f};

// A screen-space canvas over nothing but the night-blue background.
class InterfaceLooksTest : public ::testing::Test {
protected:
    // The members, the canvas among them, are built before this body runs, so the screen gets its
    // size after the canvas exists. It has to equal the offscreen display's size, because WindowOf
    // counts from the middle of that same rectangle.
    InterfaceLooksTest() { world.System<Engine::Screen>().SetSize({static_cast<float>(kWidth), static_cast<float>(kHeight)}); }

    Engine::Image& Element(const std::string& name, Engine::Transform& parent, Vector2 at, Vector2 size, Color color) {
        Engine::RectTransform& rect = Engine::CreateElement(world, name, parent, size);
        rect.SetAnchoredPosition(at);
        Engine::Image& image = rect.GetGameObject().AddComponent<Engine::Image>();
        image.SetSprite("RoundedRect");
        image.SetColor(color);
        return image;
    }
    // The window rectangle of an element: canvas units about the screen's middle, y up.
    [[nodiscard]] static Engine::Rect WindowOf(Vector2 at, Vector2 size, float scale) {
        // The y offset is subtracted because canvas units go up and window rows go down. At a
        // scale of 0.5, an element at (0, -200) of 420 x 140 has its centre at (270, 580) and
        // gives the rectangle 165, 545, 210, 70.
        const Vector2 centre{kWidth * 0.5f + at.x * scale, kHeight * 0.5f - at.y * scale};
        return {centre.x - size.x * 0.5f * scale, centre.y - size.y * 0.5f * scale, size.x * scale, size.y * scale};
    }
    // Finds the first text with exactly these words, or null if none was painted. The pointer
    // leads into the shared draw list, so take what you need from it before the next Frame.
    [[nodiscard]] const TextDraw* Label(const std::string& text) const {
        for (const TextDraw& label : list.Texts()) {
            if (*label.text == text) return &label;
        }
        return nullptr;
    }
    // Does not step the world: a caller that has queued input must step first. The name becomes
    // the file name, and using it twice in a test overwrites the file but not the earlier Picture,
    // which holds its own pixels.
    std::unique_ptr<Picture> Frame(const std::string& name) {
        painter.Paint(world, list);
        return Snapshot(offscreen, list, folder.path / (name + ".png"));
    }

    Offscreen offscreen{kWidth, kHeight};
    Engine::World world;
    // Needs a finished world, so it must stay declared after it: members are built in the order of
    // their declaration.
    Engine::Canvas& canvas = Engine::CreateCanvas(world, "Canvas");
    FramePainter painter;
    DrawList list;
    TestSupport::TempFolder folder;
};

TEST_F(InterfaceLooksTest, AHeldKeySinksWithItsCaptionAndComesBackUpOnRelease) {
    ASSERT_TRUE(offscreen.Ready());
    const Vector2 at{0.0f, -200.0f};
    const Vector2 size{420.0f, 140.0f};
    Engine::Image& face = Element("Key", canvas.GetTransform(), at, size, kKey);
    face.GetGameObject().AddComponent<Engine::Button>();
    Engine::RectTransform& caption = Engine::CreateElement(world, "Caption", face.GetTransform(), size);
    caption.GetGameObject().AddComponent<Engine::Text>("PLAY").SetFontSize(60.0f);
    world.Step();
    const Engine::Rect window = WindowOf(at, size, canvas.ScaleFactor());
    // A point 1.5 pixels inside the resting face's top edge. It stays fixed through the test, so a
    // face that sinks further than that leaves it uncovered.
    const Vector2 nearTop{window.x + window.width * 0.5f, window.y + 1.5f};

    const auto up = Frame("up");
    ASSERT_NE(Label("PLAY"), nullptr);
    // Copied as a number, because the next Frame repaints the list that Label looks in.
    const float restingTop = Label("PLAY")->top;
    EXPECT_TRUE(LooksLike(up->At(static_cast<int>(nearTop.x), static_cast<int>(nearTop.y)), kKey, 0.15f));

    Engine::Input& input = world.System<Engine::Input>();
    // Pointer positions are given from the bottom of the window up, while WindowOf counts down
    // from the top, hence the flip.
    const Vector2 press{window.x + window.width * 0.5f, kHeight - (window.y + window.height * 0.5f)};
    input.QueuePointerDown(press);
    world.Step();
    // Stops here if the press missed the key, since the comparisons below would then say nothing
    // about how a held key looks.
    ASSERT_TRUE(input.IsPressing(face.GetGameObject()));
    const auto down = Frame("down");
    EXPECT_GT(Label("PLAY")->top, restingTop + 1.5f) << "the caption sinks with the face";
    EXPECT_FALSE(LooksLike(down->At(static_cast<int>(nearTop.x), static_cast<int>(nearTop.y)), kKey, 0.15f))
        << "the face's top edge has moved down";

    input.QueuePointerUp(press);
    world.Step();
    const auto released = Frame("released");
    EXPECT_FLOAT_EQ(Label("PLAY")->top, restingTop);
    // An exact comparison of the whole window: one pixel left over from the pressed look is enough
    // to fail.
    EXPECT_EQ(released->DifferentPixels(*up), 0) << "released, the key looks as before";
}

TEST_F(InterfaceLooksTest, ACardImageNamedAfterABonusThemeWearsItsPictureUprightOrLeaning) {
    ASSERT_TRUE(offscreen.Ready());
    const Color face{0.96f, 0.55f, 0.62f, 1.0f};
    Engine::Image& card = Element("Card", canvas.GetTransform(), {0.0f, 0.0f}, {200.0f, 290.0f}, face);
    for (const float lean : {0.0f, 10.0f}) {
        card.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, lean});
        // Needed in the second round, where the card would otherwise still wear the last theme and
        // the plain picture would not be plain.
        card.SetSprite("RoundedRect");
        world.Step();
        const auto plain = Frame("plain");
        std::vector<std::unique_ptr<Picture>> themed;
        for (const char* theme : {"CardSock", "CardPlate", "CardTshirt", "CardFabric", "CardBook", "CardEyeShadow"}) {
            card.SetSprite(theme);
            world.Step();
            themed.push_back(Frame(theme));
            EXPECT_GT(themed.back()->DifferentPixels(*plain), 400) << theme << " at " << lean << " degrees";
        }
        // Each theme draws a picture of its own.
        for (std::size_t a = 0; a < themed.size(); ++a) {
            // Starting at a + 1 takes each pair once and never compares a picture with itself: six
            // themes give 15 pairs. The message shows the two positions in the list of themes.
            for (std::size_t b = a + 1; b < themed.size(); ++b) EXPECT_GT(themed[a]->DifferentPixels(*themed[b]), 100) << a << " " << b;
        }
    }
    // A name that is no theme is a plain card.
    card.SetSprite("CardNothing");
    // The card still leans by 10 degrees from the loop's last round. Both pictures below share
    // that lean, so only the sprite name can make them differ.
    world.Step();
    const auto unknown = Frame("unknown");
    card.SetSprite("RoundedRect");
    world.Step();
    EXPECT_EQ(unknown->DifferentPixels(*Frame("again")), 0);
}

TEST_F(InterfaceLooksTest, ImagesThatTakePressesAreKeysWithALipButTapCatchersStayFlat) {
    ASSERT_TRUE(offscreen.Ready());
    const Vector2 size{300.0f, 120.0f};
    // The fields pressable and key differ for the tap catcher alone: it listens for presses yet
    // must show no lip. Its top lies at -400 + 600 = 200 canvas units, under the other two
    // elements, whose lower edges are at 300 - 60 = 240, so it does not cover the places sampled
    // below them.
    const struct {
        const char* name;
        Vector2 at;
        Vector2 size;
        bool pressable;
        bool key;
    } cases[] = {
        {"Bouncy", {-260.0f, 300.0f}, size, true, true},
        {"Plain", {260.0f, 300.0f}, size, false, false},
        {"TapCatcher", {0.0f, -400.0f}, {1000.0f, 1200.0f}, true, false},
    };
    // Holds the subscriptions until the test ends, so they outlive the painting of the frame.
    std::vector<Engine::Subscription> listeners;
    for (const auto& c : cases) {
        Engine::Image& image = Element(c.name, canvas.GetTransform(), c.at, c.size, kKey);
        if (c.pressable) {
            listeners.push_back(Engine::PointerEvents::On(image.GetGameObject()).PointerDown.Subscribe([](const Engine::PointerEventData&) {}));
        }
    }
    const auto picture = Frame("keys");
    for (const auto& c : cases) {
        const Engine::Rect window = WindowOf(c.at, c.size, canvas.ScaleFactor());
        // Just below the face: a key's darker lip, else the background.
        const Color below = picture->Around({window.x + window.width * 0.5f, window.y + window.height + 2.5f});
        const Color lip = Shade(kKey, 0.68f);
        // Tests both ways: a key has to show the lip's colour, and the other elements must not
        // show it.
        EXPECT_EQ(LooksLike(below, lip, 0.12f), c.key) << c.name;
    }
}

TEST_F(InterfaceLooksTest, APanelStandingAloneCastsASoftShadowAndOneInsideAnotherDoesNot) {
    ASSERT_TRUE(offscreen.Ready());
    const Vector2 at{0.0f, 300.0f};
    const Vector2 size{800.0f, 300.0f};
    Engine::Image& outer = Element("Outer", canvas.GetTransform(), at, size, kPanel);
    const Vector2 innerSize{500.0f, 100.0f};
    Element("Inner", outer.GetTransform(), {}, innerSize, Color{0.3f, 0.35f, 0.5f, 1.0f});
    const auto picture = Frame("panels");
    // Sampled near the bottom left corner, well away from the panel in the upper half, as the
    // measure of an unshadowed background.
    const Color ground = picture->Around({20.0f, kHeight - 20.0f});
    const Engine::Rect panel = WindowOf(at, size, canvas.ScaleFactor());
    const Color under = picture->Around({panel.x + panel.width * 0.5f, panel.y + panel.height + 4.0f});
    EXPECT_LT(Luminance(under), Luminance(ground) - 0.015f) << "a soft shadow under the panel";
    const Color far = picture->Around({panel.x + panel.width * 0.5f, panel.y + panel.height + 60.0f});
    EXPECT_TRUE(LooksLike(far, ground, 0.01f)) << "and soft: gone a little further down";
    // The inner panel sits at its parent's middle, so the outer position serves for both. At a
    // scale of 0.5 the outer covers rows 255 to 405 and the inner 305 to 355, so the sample at row
    // 359 still lies on the outer panel.
    const Engine::Rect inner = WindowOf(at, innerSize, canvas.ScaleFactor());
    const Color besideInner = picture->Around({inner.x + inner.width * 0.5f, inner.y + inner.height + 4.0f});
    EXPECT_TRUE(LooksLike(besideInner, kPanel, 0.02f)) << "a panel's parts cast no shadow on it";
}

} // namespace
} // namespace App::Testing

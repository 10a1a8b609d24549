/*
 * Checks what drawn elements take from the canvas groups above them, the limits on an image's
 * fill, and how a button turns pointer events into tints and clicks. The group tests build small
 * hierarchies and read the combined alpha or switches from the lowest element. The button tests
 * invoke PointerEvents directly, without input or stepped frames, so tint and click count must
 * change within the call itself.
 */
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceBuilder.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Engine {
namespace {

class Graphics : public ::testing::Test {
protected:
    // The world must stay declared before the canvas, because members are initialised in this
    // order and the canvas is created in it.
    World world;
    Canvas& canvas = CreateCanvas(world, "Interface");

    GameObject& Element(const char* name, Transform& parent) { return CreateElement(world, name, parent).GetGameObject(); }
};

TEST_F(Graphics, EffectiveAlphaMultipliesDownNestedGroups) {
    GameObject& panel = Element("Panel", canvas.GetTransform());
    GameObject& row = Element("Row", panel.GetTransform());
    GameObject& icon = Element("Icon", row.GetTransform());
    CanvasGroup& outer = panel.AddComponent<CanvasGroup>();
    CanvasGroup& inner = row.AddComponent<CanvasGroup>();
    Image& image = icon.AddComponent<Image>();
    image.SetColor({1.0f, 0.5f, 0.25f, 0.8f});
    outer.SetAlpha(0.5f);
    inner.SetAlpha(0.5f);

    // The two groups give 0.5 * 0.5 = 0.25, and the image's own 0.8 brings that to 0.2. With the
    // inner group disabled it is 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(icon.GetTransform()), 0.25f);
    EXPECT_FLOAT_EQ(image.EffectiveColor().a, 0.2f);
    EXPECT_FLOAT_EQ(image.EffectiveColor().g, 0.5f) << "groups change only the alpha";

    inner.SetEnabled(false);
    EXPECT_FLOAT_EQ(image.EffectiveColor().a, 0.4f) << "a disabled group has no say";
    // Unclamped, this would give an alpha of -2.4.
    outer.SetAlpha(-3.0f);
    EXPECT_FLOAT_EQ(image.EffectiveColor().a, 0.0f);
}

TEST_F(Graphics, GroupSwitchesAreOffWhenAnyGroupAboveTurnsThemOff) {
    GameObject& panel = Element("Panel", canvas.GetTransform());
    GameObject& button = Element("Button", panel.GetTransform());
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    // The button's own group keeps its defaults and permits everything, so a refusal below can
    // only come from the panel further up.
    button.AddComponent<CanvasGroup>();
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(button.GetTransform()));
    group.SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(button.GetTransform()));
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(button.GetTransform()));
    group.SetBlocksRaycasts(false);
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(button.GetTransform()));
}

TEST_F(Graphics, FillAmountStaysWithinZeroAndOne) {
    Image& bar = Element("Bar", canvas.GetTransform()).AddComponent<Image>();
    // NaN needs its own case because std::clamp passes it through; here it must become 0. A NaN
    // that was kept would fail the comparison, as NaN equals nothing.
    const struct {
        float given;
        float kept;
    } cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {1.7f, 1.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const auto& c : cases) {
        bar.SetFillAmount(c.given);
        EXPECT_FLOAT_EQ(bar.FillAmount(), c.kept) << c.given;
    }
}

TEST_F(Graphics, TextsLetTouchesThroughUnlessAskedAndImagesStopThem) {
    const Text& label = Element("Label", canvas.GetTransform()).AddComponent<Text>("LEVEL 3");
    const Image& image = Element("Image", canvas.GetTransform()).AddComponent<Image>();
    EXPECT_FALSE(label.RaycastTarget());
    EXPECT_TRUE(image.RaycastTarget());
}

class ButtonPresses : public Graphics {
protected:
    // The order of these members matters. The fixture adds no PointerEvents itself, so the
    // component has to be there once Button is added, and the reference to it must be initialised
    // after the button.
    GameObject& object = Element("Play", canvas.GetTransform());
    Image& image = object.AddComponent<Image>();
    Button& button = object.AddComponent<Button>();
    PointerEvents& events = *object.GetComponent<PointerEvents>();
    int clicks = 0;
    Subscription counting = button.OnClick.Subscribe([this] { ++clicks; });
    const Color pressed{0.5f, 0.5f, 0.5f, 1.0f};
    const Color disabled{0.2f, 0.2f, 0.2f, 0.5f};

    void SetUp() override { button.SetTransitionColors(Color::White(), pressed, disabled); }
    void Press() { events.PointerDown.Invoke({}); }
    // Sends the up event before the click, and can be called without a press.
    void Release() {
        events.PointerUp.Invoke({});
        events.Click.Invoke({});
    }
};

TEST_F(ButtonPresses, TintsWhilePressedAndClicksOnRelease) {
    Press();
    EXPECT_EQ(image.Tint(), pressed);
    EXPECT_EQ(clicks, 0);
    Release();
    EXPECT_EQ(image.Tint(), Color::White());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonPresses, NonInteractableButtonOrGroupDoesNotClick) {
    button.SetInteractable(false);
    EXPECT_EQ(image.Tint(), disabled);
    Press();
    Release();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(image.Tint(), disabled);

    button.SetInteractable(true);
    // The button itself is interactable again, so this time the group alone has to hold back the
    // click.
    object.AddComponent<CanvasGroup>().SetInteractable(false);
    Press();
    Release();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonPresses, HiddenButtonStopsListening) {
    object.SetActive(false);
    Release();
    EXPECT_EQ(clicks, 0);
    // A single click after showing the object again means that listening resumed and that no
    // second listener was added.
    object.SetActive(true);
    Release();
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace Engine

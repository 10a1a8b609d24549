/*
 * Checks how an element's rect follows from its anchors, pivot, size delta and anchored position,
 * and how it follows changes to the screen, the parent or the transform. Most tests set up
 * elements under one canvas, change the screen or parent size, and read positions back without
 * stepping a frame. Canvas positions count from the centre, so edges lie at plus or minus half the
 * canvas size, while screen rects are in pixels.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceBuilder.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Holds a world with one canvas. The members depend on the world and must stay declared after it.
class Layout : public ::testing::Test {
protected:
    World world;
    Screen& screen = world.System<Screen>();
    Canvas& canvas = CreateCanvas(world, "Interface");

    // A bar along the top edge, as wide as the screen and 200 units tall.
    RectTransform& MakeTopBar() {
        RectTransform& bar = CreateElement(world, "TopBar", canvas.GetTransform());
        // The anchors span the parent's width but share one height. The size delta is therefore
        // added to the full width, where 0 means as wide as the parent, and is itself the height
        // of 200.
        bar.SetAnchorMin({0.0f, 1.0f});
        bar.SetAnchorMax({1.0f, 1.0f});
        bar.SetPivot({0.5f, 1.0f});
        bar.SetSizeDelta({0.0f, 200.0f});
        bar.SetAnchoredPosition({0.0f, 0.0f});
        return bar;
    }
};

TEST_F(Layout, TopAnchoredBarStaysAtTheTopOnWideAndTallScreens) {
    RectTransform& bar = MakeTopBar();
    for (const Vector2 size : {Vector2{1125.0f, 2436.0f}, Vector2{1536.0f, 2048.0f}, Vector2{828.0f, 1792.0f},
                               Vector2{2436.0f, 1125.0f}}) {
        screen.SetSize(size);
        const Rect onScreen = bar.ScreenRect();
        const float scale = canvas.ScaleFactor();
        EXPECT_NEAR(onScreen.Max().y, size.y, 0.05f) << size.x << "x" << size.y;
        EXPECT_NEAR(onScreen.x, 0.0f, 0.05f);
        EXPECT_NEAR(onScreen.width, size.x, 0.05f);
        EXPECT_NEAR(onScreen.height, 200.0f * scale, 0.05f);
        // Its world position is its canvas point: the top edge, centred.
        EXPECT_NEAR(bar.GetTransform().Position().y, canvas.Size().y * 0.5f, 0.05f);
        EXPECT_NEAR(bar.GetTransform().Position().x, 0.0f, 0.05f);
    }
}

TEST_F(Layout, ChildrenFollowTheirParentsRect) {
    RectTransform& bar = MakeTopBar();
    RectTransform& icon = CreateElement(world, "Icon", bar.GetTransform(), {80.0f, 80.0f});
    // Anchor and pivot are both the bar's bottom left corner, so the icon sits 20 right of and 10
    // above it. On the 1125x2436 screen, where the scale is 1, that is x = -562.5 + 20 and y =
    // 1218 - 200 + 10.
    icon.SetAnchor({0.0f, 0.0f});
    icon.SetPivot({0.0f, 0.0f});
    icon.SetAnchoredPosition({20.0f, 10.0f});

    for (const Vector2 size : {Vector2{1125.0f, 2436.0f}, Vector2{2000.0f, 2000.0f}}) {
        screen.SetSize(size);
        const float halfWidth = canvas.Size().x * 0.5f;
        const float barBottom = canvas.Size().y * 0.5f - 200.0f;
        EXPECT_NEAR(icon.GetTransform().Position().x, -halfWidth + 20.0f, 0.05f);
        EXPECT_NEAR(icon.GetTransform().Position().y, barBottom + 10.0f, 0.05f);
    }
}

TEST_F(Layout, KeepsOffsetsThatTweensGaveTheTransform) {
    RectTransform& badge = CreateElement(world, "Badge", canvas.GetTransform());
    badge.SetAnchor({1.0f, 0.0f});
    badge.SetAnchoredPosition({-100.0f, 100.0f});
    // A tween moves the transform itself.
    Vector3 moved = badge.GetTransform().LocalPosition();
    moved.y += 50.0f;
    badge.GetTransform().SetLocalPosition(moved);

    // The new layout must take the moved transform into the anchored position, 100 + 50 = 150, and
    // then apply it to the new canvas size. Writing the old anchored position back would undo the
    // tween.
    screen.SetSize({2000.0f, 2000.0f});
    EXPECT_NEAR(badge.AnchoredPosition().x, -100.0f, 1e-3f);
    EXPECT_NEAR(badge.AnchoredPosition().y, 150.0f, 1e-3f);
    EXPECT_NEAR(badge.GetTransform().Position().x, canvas.Size().x * 0.5f - 100.0f, 1e-2f);
    EXPECT_NEAR(badge.GetTransform().Position().y, -canvas.Size().y * 0.5f + 150.0f, 1e-2f);
}

TEST_F(Layout, StretchedElementFillsItsParent) {
    RectTransform& panel = CreateElement(world, "Panel", canvas.GetTransform(), {600.0f, 400.0f});
    RectTransform& fill = CreateElement(world, "Fill", panel.GetTransform());
    fill.StretchToParent();
    EXPECT_EQ(fill.Size(), (Vector2{600.0f, 400.0f}));
    // The fill is not touched here; its size must follow from the panel's when it is read.
    panel.SetSize({300.0f, 100.0f});
    EXPECT_EQ(fill.Size(), (Vector2{300.0f, 100.0f}));
    EXPECT_EQ(fill.LocalRect(), panel.LocalRect());
}

TEST_F(Layout, SizeDeltaAddsToTheStretchedSize) {
    RectTransform& panel = CreateElement(world, "Panel", canvas.GetTransform(), {600.0f, 400.0f});
    RectTransform& inset = CreateElement(world, "Inset", panel.GetTransform());
    inset.SetAnchorMin({0.0f, 0.0f});
    inset.SetAnchorMax({1.0f, 0.5f});
    inset.SetSizeDelta({-40.0f, 10.0f});
    // The anchors cover the full width and half the height, so the size is 600 - 40 = 560 by 200 +
    // 10 = 210.
    EXPECT_EQ(inset.Size(), (Vector2{560.0f, 210.0f}));
    inset.SetSize({100.0f, 100.0f});
    // SetSize solves the same sum for the delta: 100 - 600 = -500 and 100 - 200 = -100.
    EXPECT_EQ(inset.SizeDelta(), (Vector2{-500.0f, -100.0f}));
}

TEST_F(Layout, ReparentedElementKeepsWhereItWasPut) {
    RectTransform& left = CreateElement(world, "Left", canvas.GetTransform(), {200.0f, 200.0f});
    left.SetAnchor({0.0f, 0.5f});
    RectTransform& icon = CreateElement(world, "Icon", left.GetTransform(), {50.0f, 50.0f});
    icon.GetTransform().SetParent(&canvas.GetTransform());
    icon.GetTransform().SetPosition({123.0f, 45.0f, 0.0f});
    // The layout now works against the canvas instead of the old parent. It must keep the position
    // set after the move, not restore one based on the earlier parent.
    canvas.Layout();
    EXPECT_EQ(icon.GetTransform().Position(), (Vector3{123.0f, 45.0f, 0.0f}));
}

TEST_F(Layout, HitTestFollowsTurnAndScale) {
    RectTransform& card = CreateElement(world, "Card", canvas.GetTransform(), {400.0f, 100.0f});
    const Vector2 centre = screen.Size() * 0.5f;
    // The card reaches 200 to each side and 50 up and down, so a point 190 away is inside along x
    // and outside along y. The quarter turn swaps the two.
    EXPECT_TRUE(card.ContainsScreenPoint(centre + Vector2{190.0f, 0.0f}));
    EXPECT_FALSE(card.ContainsScreenPoint(centre + Vector2{0.0f, 190.0f}));

    card.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    EXPECT_FALSE(card.ContainsScreenPoint(centre + Vector2{190.0f, 0.0f}));
    EXPECT_TRUE(card.ContainsScreenPoint(centre + Vector2{0.0f, 190.0f}));
    // The screen rect is the upright box around the turned card, so width and height change
    // places.
    const Rect bounds = card.ScreenRect();
    EXPECT_NEAR(bounds.width, 100.0f, 1e-2f);
    EXPECT_NEAR(bounds.height, 400.0f, 1e-2f);

    // A scale of zero has no inverse to bring the screen point back into the card, so this case
    // needs its own answer even at the centre.
    card.GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    EXPECT_FALSE(card.ContainsScreenPoint(centre)) << "a collapsed element covers nothing";
}

} // namespace
} // namespace Engine

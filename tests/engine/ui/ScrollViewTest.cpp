/*
 * Checks how a scroll view moves its content when set by value, dragged or left to glide. The
 * fixture sends drag events straight to the viewport's PointerEvents and steps the world between
 * moves; the tests then read the content's top and the normalized position, which is 1 at the top
 * and 0 at the bottom. The content is 2000 units taller than the viewport, so its top runs from
 * 500 to 2500.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceBuilder.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// A 1000-unit viewport in the middle of the reference screen over content
// three times as tall, anchored at its top.
class Scrolling : public ::testing::Test {
protected:
    World world;
    Canvas& canvas = CreateCanvas(world, "Interface");
    RectTransform& viewport = CreateElement(world, "Map", canvas.GetTransform(), {1000.0f, 1000.0f});
    RectTransform& content = CreateElement(world, "Content", viewport.GetTransform(), {1000.0f, 3000.0f});
    ScrollView& scroll = viewport.GetGameObject().AddComponent<ScrollView>();
    // The fixture adds no PointerEvents itself; the component has to be there once ScrollView is
    // added, so this line must come after it.
    PointerEvents& events = *viewport.GetGameObject().GetComponent<PointerEvents>();

    void SetUp() override {
        content.SetAnchor({0.5f, 1.0f});
        content.SetPivot({0.5f, 1.0f});
        content.SetAnchoredPosition({0.0f, 0.0f});
        scroll.SetContent(&content);
    }

    // The content's pivot is its top edge, so the local y is the top, measured from the viewport's
    // centre.
    float ContentTop() const { return content.GetTransform().LocalPosition().y; }

    // Drags by the given screen pixels, one frame per step.
    void Drag(float pixelsPerStep, int steps) {
        Vector2 at = world.System<Screen>().Size() * 0.5f;
        events.BeginDrag.Invoke({0, at, {}, at, {}});
        for (int i = 0; i < steps; ++i) {
            const Vector2 delta{0.0f, pixelsPerStep};
            // The position is advanced before the event, so it already includes the delta sent
            // with it.
            at += delta;
            events.Drag.Invoke({0, at, delta, {}, {}});
            world.Step();
        }
        events.EndDrag.Invoke({0, at, {}, {}, {}});
    }
};

TEST_F(Scrolling, TopAlignedContentReadsOneAndPositionsAreClamped) {
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);
    const struct {
        // The top is 2500 - 2000 * position: 0.5 gives 1500. Values outside 0 to 1 are clamped
        // first, so 1.5 gives 500 like 1.
        float given;
        float kept;
        float top;  // content top in viewport units
    } cases[] = {{0.0f, 0.0f, 2500.0f}, {0.5f, 0.5f, 1500.0f}, {1.0f, 1.0f, 500.0f}, {1.5f, 1.0f, 500.0f},
                 {-2.0f, 0.0f, 2500.0f}};
    for (const auto& c : cases) {
        scroll.SetVerticalNormalizedPosition(c.given);
        EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), c.kept) << c.given;
        EXPECT_FLOAT_EQ(ContentTop(), c.top) << c.given;
    }
}

TEST_F(Scrolling, DragMovesTheContentWithTheFingerAndStopsAtTheEnds) {
    world.Step();
    Drag(100.0f, 5);  // reference screen: one pixel is one unit
    // Five steps of 100 move the top from 500 to 1000, a quarter of the 2000-unit range, so the
    // position falls from 1 to 0.75.
    EXPECT_FLOAT_EQ(ContentTop(), 1000.0f);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.75f);

    // Switched off before another frame runs, so that no glide from the first release mixes with
    // the next drag.
    scroll.SetInertia(false);
    Drag(1000.0f, 5);
    EXPECT_FLOAT_EQ(ContentTop(), 2500.0f) << "the content bottom stops at the viewport bottom";
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.0f);
    Drag(-10000.0f, 1);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);
}

TEST_F(Scrolling, ReleasedContentGlidesSlowerAndSlowerThenRests) {
    world.Step();
    // This moves the top by 200 to about 700, which leaves ample room to glide before the end is
    // reached.
    Drag(20.0f, 10);
    const float released = ContentTop();
    EXPECT_GT(scroll.Velocity(), 0.0f);

    world.Step();
    const float firstGlide = ContentTop() - released;
    world.RunFor(0.5f);
    const float later = ContentTop();
    world.Step();
    const float laterGlide = ContentTop() - later;
    EXPECT_GT(firstGlide, 0.0f);
    EXPECT_LT(laterGlide, firstGlide);

    // The velocity must reach exactly zero and not just become small, or the content would go on
    // creeping.
    world.RunFor(10.0f);
    EXPECT_FLOAT_EQ(scroll.Velocity(), 0.0f);
    const float rested = ContentTop();
    world.Step();
    EXPECT_FLOAT_EQ(ContentTop(), rested);
}

TEST_F(Scrolling, GlideStopsAtTheEnd) {
    // Only 200 units are left below this position, so the drag of 1000 reaches the end. The speed
    // must be dropped there too.
    scroll.SetVerticalNormalizedPosition(0.1f);
    world.Step();
    Drag(200.0f, 5);
    world.RunFor(2.0f);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.0f);
    EXPECT_FLOAT_EQ(scroll.Velocity(), 0.0f);
}

TEST_F(Scrolling, ShortContentDoesNotScroll) {
    // At 600 units the content is shorter than the viewport and the scroll range would be
    // negative. The content must stay put, and the position reads 0 although the content sits at
    // the top.
    content.SetSize({1000.0f, 600.0f});
    const float top = ContentTop();
    world.Step();
    Drag(100.0f, 3);
    EXPECT_FLOAT_EQ(ContentTop(), top);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.0f);
}

TEST_F(Scrolling, ReportsEveryMove) {
    // Declared before the subscription, so it is destroyed after it and the captured reference
    // stays valid.
    std::vector<float> reported;
    const Subscription listening = scroll.ValueChanged.Subscribe([&reported](float value) { reported.push_back(value); });
    scroll.SetVerticalNormalizedPosition(0.25f);
    // Setting the same value again moves nothing, so it must add no second entry.
    scroll.SetVerticalNormalizedPosition(0.25f);
    EXPECT_EQ(reported, (std::vector<float>{0.25f})) << "no report when nothing moved";
}

} // namespace
} // namespace Engine

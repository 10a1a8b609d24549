/*
 * Checks that polled button state and pointer events follow the frames in which queued input is
 * delivered. The tests queue taps, presses or drags, advance the world, then read the button
 * queries or count events. Queueing alone changes no button state, so the world must step before
 * an effect shows.
 */
#include "InputFixture.h"

namespace Engine {
namespace {

class Polling : public InputScene {};

TEST_F(Polling, TapIsDownOneFrameAndUpTheNext) {
    const Vector2 point{100.0f, 200.0f};
    // One tap queues a press and a release, spread over two frames: down and held after the first
    // step, up after the second, neither after the third.
    input.TapAt(point);
    EXPECT_FALSE(input.GetMouseButtonDown(0)) << "queued input waits for the input phase";

    world.Step();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.MousePosition(), point);

    world.Step();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));

    world.Step();
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButtonDown(7));
    EXPECT_FALSE(input.GetMouseButton(-1));
}

TEST_F(Polling, ComponentsSeeTheFramesInputInTheirUpdate) {
    struct Watcher final : Component {
        int downs = 0;
        void Update() override { downs += GetWorld().System<Input>().GetMouseButtonDown(0) ? 1 : 0; }
    };
    Watcher& watcher = world.CreateObject("Watcher").AddComponent<Watcher>();
    world.Step();
    input.TapAt({10.0f, 10.0f});
    // The count must stay at 1 however many frames this run covers, because the down state lasts
    // one frame.
    world.RunFor(0.2f);
    EXPECT_EQ(watcher.downs, 1);
}

TEST_F(Polling, NewPressWithoutAReleaseEndsTheOldPress) {
    int ups = 0;
    const Subscription counting = input.ScenePointerUp.Subscribe([&ups](const PointerEventData&) { ++ups; });
    input.QueuePointerDown({10.0f, 10.0f});
    input.QueuePointerDown({20.0f, 20.0f});
    Settle();
    EXPECT_EQ(ups, 1);
    EXPECT_TRUE(input.GetMouseButton(0));
}

TEST_F(Polling, TapObjectFindsInterfaceAndSceneObjectsOnScreen) {
    GameObject& corner = Panel("Corner", {100.0f, 100.0f});
    corner.GetComponent<RectTransform>()->SetAnchor({1.0f, 0.0f});
    // Anchored at x = 1, y = 0 and shifted by (-50, 50), the panel lands 50 in from the right edge
    // at y = 50.
    corner.GetComponent<RectTransform>()->SetAnchoredPosition({-50.0f, 50.0f});
    const auto cornerPoint = input.ScreenPointOf(corner);
    ASSERT_TRUE(cornerPoint.has_value());
    EXPECT_NEAR(cornerPoint->x, screen.Width() - 50.0f, 1e-2f);
    EXPECT_NEAR(cornerPoint->y, 50.0f, 1e-2f);

    GameObject& ahead = Card("Ahead", {0.0f, 0.0f, 10.0f});
    const auto aheadPoint = input.ScreenPointOf(ahead);
    ASSERT_TRUE(aheadPoint.has_value());
    EXPECT_NEAR(aheadPoint->x, Centre().x, 1e-2f);
    EXPECT_NEAR(aheadPoint->y, Centre().y, 1e-2f);

    const GameObject& behind = Card("Behind", {0.0f, 0.0f, -10.0f});
    const GameObject& aside = Card("Aside", {100.0f, 0.0f, 10.0f});
    // Objects without a tappable point on screen are refused, and a refused tap leaves nothing in
    // the queue.
    EXPECT_FALSE(input.TapObject(behind));
    EXPECT_FALSE(input.TapObject(aside));
    EXPECT_FALSE(input.HasQueuedInput());
    ahead.SetActive(false);
    EXPECT_FALSE(input.TapObject(ahead));
}

TEST_F(Polling, SceneTapNeedsTheReleaseNearThePress) {
    int taps = 0;
    const Subscription counting = input.SceneTapped.Subscribe([&taps](const PointerEventData&) { ++taps; });
    // The pointer moves about 6.4 in all (5 and 4 along the axes) and still counts as a tap, while
    // the later drag of 50 does not.
    input.DragFromTo({100.0f, 100.0f}, {105.0f, 104.0f}, 2);
    Settle();
    EXPECT_EQ(taps, 1) << "a jitter below the drag threshold is still a tap";
    input.DragFromTo({100.0f, 100.0f}, {100.0f, 150.0f}, 2);
    Settle();
    EXPECT_EQ(taps, 1);
}

} // namespace
} // namespace Engine

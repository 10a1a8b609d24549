/*
 * Sends queued pointer input through the interface and checks who receives it: an element, a
 * scroll view or the scene behind. Tests place panels around the screen centre, queue presses,
 * moves and releases, and let the fixture run frames until the queue is empty. Elements write what
 * they receive into a shared journal, while a listener counts the taps that get through to the
 * scene. Comparing whole journals checks the order of events and also that nothing extra arrived.
 */
#include "InputFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollView.h"

namespace Engine {
namespace {

using Journal = std::vector<std::string>;

class InterfaceDispatch : public InputScene {
protected:
    Journal journal;
    int sceneTaps = 0;
    // Base class members are built first, so input is ready here. The listener stays for the whole
    // test because the subscription is a member.
    Subscription sceneListener = input.SceneTapped.Subscribe([this](const PointerEventData&) { ++sceneTaps; });
};

TEST_F(InterfaceDispatch, ButtonAboveACardTakesTheTap) {
    // The card lies straight ahead of the camera, behind the button, so one tap could claim either
    // of them.
    Card("Card", {0.0f, 0.0f, 10.0f});
    GameObject& play = Panel("Play", {300.0f, 150.0f});
    Button& button = play.AddComponent<Button>();
    int clicks = 0;
    const Subscription counting = button.OnClick.Subscribe([&clicks] { ++clicks; });

    Tap(Centre());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sceneTaps, 0);
    EXPECT_TRUE(input.IsPointerOverInterface());

    // The button is 150 high and reaches 75 above the centre, so 400 is well clear of it.
    Tap(Centre() + Vector2{0.0f, 400.0f});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sceneTaps, 1) << "a tap beside the button reaches the scene";
    EXPECT_FALSE(input.IsPointerOverInterface());
}

TEST_F(InterfaceDispatch, ClickNeedsDownAndUpOnTheSameElement) {
    GameObject& left = Panel("Left", {200.0f, 200.0f}, {-300.0f, 0.0f});
    GameObject& right = Panel("Right", {200.0f, 200.0f}, {300.0f, 0.0f});
    Record(left, journal);
    Record(right, journal);
    // The longest move below is 600, which stays under this threshold.
    input.SetDragThreshold(1000.0f);  // moving between them is not a drag here

    // Left covers x from -400 to -200 and Right from 200 to 400, with a gap between. The first
    // release is still inside Left and clicks. The next two end on Right and in the gap: the up
    // still goes to Left, where the press began, but no click follows. A press that starts in the
    // gap belongs to neither panel, so releasing it over Right reports nothing.
    const struct {
        Vector2 down;
        Vector2 up;
        Journal expected;
    } cases[] = {
        {{-300.0f, 0.0f}, {-250.0f, 50.0f}, {"Left.down", "Left.up", "Left.click"}},
        {{-300.0f, 0.0f}, {300.0f, 0.0f}, {"Left.down", "Left.up"}},
        {{-300.0f, 0.0f}, {0.0f, 0.0f}, {"Left.down", "Left.up"}},
        {{0.0f, 0.0f}, {300.0f, 0.0f}, {}},
    };
    for (const auto& c : cases) {
        journal.clear();
        input.QueuePointerDown(Centre() + c.down);
        Settle();
        input.QueuePointerMove(Centre() + c.up);
        input.QueuePointerUp(Centre() + c.up);
        Settle();
        EXPECT_EQ(journal, c.expected) << c.down.x << " -> " << c.up.x;
    }
}

TEST_F(InterfaceDispatch, AnElementIsPressedFromItsPressUntilTheReleaseOrADragTakesIt) {
    GameObject& button = Panel("Button", {200.0f, 200.0f});
    Record(button, journal);
    RectTransform& viewport = CreateElement(world, "Viewport", canvas.GetTransform(), {400.0f, 400.0f});
    viewport.SetAnchoredPosition({0.0f, 600.0f});
    viewport.GetGameObject().AddComponent<Image>();
    // The content is 1200 high in a viewport of 400, so there is something to scroll when the drag
    // comes.
    RectTransform& content = CreateElement(world, "Content", viewport.GetTransform(), {400.0f, 1200.0f});
    viewport.GetGameObject().AddComponent<ScrollView>().SetContent(&content);
    GameObject& node = Panel("Node", {200.0f, 200.0f}, {}, &content.GetTransform());
    Record(node, journal);
    world.Step();

    input.QueuePointerDown(Centre());
    Settle();
    EXPECT_TRUE(input.IsPressing(button));
    EXPECT_FALSE(input.IsPressing(node));
    // The button's edge is 100 from the centre, so the pointer is now outside. No scroll view lies
    // above this button to take the move over as a drag.
    input.QueuePointerMove(Centre() + Vector2{300.0f, 0.0f});
    Settle();
    EXPECT_TRUE(input.IsPressing(button)) << "sliding off keeps the press, as the release decides the click";
    input.QueuePointerUp(Centre() + Vector2{300.0f, 0.0f});
    Settle();
    EXPECT_FALSE(input.IsPressing(button));

    // The viewport is centred 600 above the screen centre, so this presses at its middle.
    input.QueuePointerDown(Centre() + Vector2{0.0f, 600.0f});
    Settle();
    EXPECT_TRUE(input.IsPressing(node));
    // The pointer travels 100 and is still over the viewport, whose upper edge is at 800. What
    // ends the press is the drag, not leaving the element.
    input.QueuePointerMove(Centre() + Vector2{0.0f, 700.0f});
    Settle();
    EXPECT_FALSE(input.IsPressing(node)) << "a drag taken by the scroll view releases the press";
    input.QueuePointerUp(Centre() + Vector2{0.0f, 700.0f});
    Settle();
}

TEST_F(InterfaceDispatch, LaterSiblingsAndHigherCanvasesAreOnTop) {
    GameObject& back = Panel("Back", {400.0f, 400.0f});
    GameObject& front = Panel("Front", {400.0f, 400.0f});
    Record(back, journal);
    Record(front, journal);
    Tap(Centre());
    EXPECT_EQ(journal, (Journal{"Front.down", "Front.up", "Front.click"}));

    journal.clear();
    // First sibling means furthest back, so the panel named Front now lies behind Back.
    front.GetTransform().SetAsFirstSibling();
    Tap(Centre());
    EXPECT_EQ(journal, (Journal{"Back.down", "Back.up", "Back.click"}));

    journal.clear();
    // Sort order 5 puts this canvas above the interface canvas, whatever the sibling order inside
    // either of them.
    Canvas& popups = CreateCanvas(world, "Popups", 5);
    GameObject& prompt = Panel("Prompt", {100.0f, 100.0f}, {}, &popups.GetTransform());
    Record(prompt, journal);
    Tap(Centre());
    EXPECT_EQ(journal, (Journal{"Prompt.down", "Prompt.up", "Prompt.click"}));

    journal.clear();
    // Now 10 beats 5 and the whole interface canvas comes out on top. Back answers and not Front
    // because the sibling change made earlier still holds.
    canvas.SetSortOrder(10);
    Tap(Centre());
    EXPECT_EQ(journal, (Journal{"Back.down", "Back.up", "Back.click"})) << "the higher sort order wins";
}

TEST_F(InterfaceDispatch, ChildElementPassesPressesToTheNearestHandler) {
    GameObject& button = Panel("Button", {400.0f, 200.0f});
    // The icon covers the centre and is hit first, but nothing listens on it, so the press climbs
    // to its parent.
    Panel("Icon", {100.0f, 100.0f}, {}, &button.GetTransform());
    Record(button, journal);
    Tap(Centre());
    EXPECT_EQ(journal, (Journal{"Button.down", "Button.up", "Button.click"}));
}

TEST_F(InterfaceDispatch, NonInteractableGroupSwallowsTouchesAndOneNotBlockingLetsThemThrough) {
    Card("Card", {0.0f, 0.0f, 10.0f});
    GameObject& prompt = Panel("Prompt", {600.0f, 600.0f});
    Record(prompt, journal);
    CanvasGroup& group = prompt.AddComponent<CanvasGroup>();

    // The group stays a target for touches but hands none to its elements, so the tap ends here
    // and the scene hears nothing.
    group.SetInteractable(false);
    Tap(Centre());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(sceneTaps, 0) << "the prompt still covers the card";

    // The group is still not interactable; what changes is that touches no longer stop at it.
    group.SetBlocksRaycasts(false);
    Tap(Centre());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(sceneTaps, 1);
}

TEST_F(InterfaceDispatch, HiddenElementsAndGraphicsThatDoNotCatchTouchesAreSkipped) {
    GameObject& back = Panel("Back", {400.0f, 400.0f});
    GameObject& front = Panel("Front", {400.0f, 400.0f});
    Record(back, journal);
    Record(front, journal);

    // Two separate ways to be skipped: first the whole object is inactive, then it is shown but
    // its image is no target. Both taps have to fall through to Back, which gives six journal
    // entries.
    front.SetActive(false);
    Tap(Centre());
    front.SetActive(true);
    front.GetComponent<Image>()->SetRaycastTarget(false);
    Tap(Centre());
    EXPECT_EQ(journal, (Journal{"Back.down", "Back.up", "Back.click", "Back.down", "Back.up", "Back.click"}));

    back.SetActive(false);
    Tap(Centre());
    // A total of one also proves that the two earlier taps stopped at Back and did not reach the
    // scene.
    EXPECT_EQ(sceneTaps, 1);
}

TEST_F(InterfaceDispatch, HandlerHiddenDuringThePressGetsNoClick) {
    GameObject& button = Panel("Button", {400.0f, 400.0f});
    Record(button, journal);
    input.QueuePointerDown(Centre());
    // The press has to be delivered while the button is still active; queued together with the
    // release, both would meet a hidden button.
    Settle();
    button.SetActive(false);
    input.QueuePointerUp(Centre());
    Settle();
    // Hiding the handler costs it the up as well as the click.
    EXPECT_EQ(journal, (Journal{"Button.down"}));
}

TEST_F(InterfaceDispatch, DragInAScrollViewScrollsAndCancelsTheButtonsClick) {
    RectTransform& viewport = CreateElement(world, "Viewport", canvas.GetTransform(), {1000.0f, 1000.0f});
    viewport.GetGameObject().AddComponent<Image>();
    RectTransform& content = CreateElement(world, "Content", viewport.GetTransform(), {1000.0f, 3000.0f});
    // Anchor and pivot at the top edge make position zero show the start of the content, with 3000
    // - 1000 = 2000 left to scroll.
    content.SetAnchor({0.5f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    content.SetAnchoredPosition({0.0f, 0.0f});
    ScrollView& scroll = viewport.GetGameObject().AddComponent<ScrollView>();
    scroll.SetContent(&content);
    // Without inertia the content stops at the release, so the distance can be compared exactly.
    scroll.SetInertia(false);
    GameObject& node = Panel("Node", {200.0f, 200.0f}, {}, &content.GetTransform());
    node.GetComponent<RectTransform>()->SetAnchor({0.5f, 1.0f});
    // Measured from the content's top, which is 500 above the screen centre, so the node starts
    // exactly under the pointer.
    node.GetComponent<RectTransform>()->SetAnchoredPosition({0.0f, -500.0f});
    Record(node, journal);
    world.Step();

    const float before = content.GetTransform().LocalPosition().y;
    input.DragFromTo(Centre(), Centre() + Vector2{0.0f, 300.0f}, 6);
    Settle();
    // The content follows the full 300, with nothing lost to the drag threshold.
    EXPECT_NEAR(content.GetTransform().LocalPosition().y - before, 300.0f, 1e-2f);
    EXPECT_EQ(journal, (Journal{"Node.down", "Node.up"}));
    // The top counts as 1, and 300 of the 2000 have been scrolled: 1 - 300 / 2000 = 0.85.
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.85f, 1e-4f);

    journal.clear();
    Tap(Centre() + Vector2{0.0f, 300.0f});
    EXPECT_EQ(journal, (Journal{"Node.down", "Node.up", "Node.click"})) << "the node moved up with the content";
}

// The map's scroll: an invisible scroll view over the whole screen whose
// drags scroll while its taps reach the nodes in the scene below.
TEST_F(InterfaceDispatch, AnInvisibleScrollViewThatPassesPressesScrollsOnDragsAndLetsTapsThrough) {
    RectTransform& viewport = CreateElement(world, "Map Scroll", canvas.GetTransform(), screen.Size());
    RectTransform& content = CreateElement(world, "Content", viewport.GetTransform(), {screen.Width(), screen.Height() * 3.0f});
    // Anchored at the bottom edge, so the view starts at the lower end of the content, where the
    // normalized position is 0.
    content.SetAnchor({0.5f, 0.0f});
    content.SetPivot({0.5f, 0.0f});
    content.SetAnchoredPosition({0.0f, 0.0f});
    ScrollView& scroll = viewport.GetGameObject().AddComponent<ScrollView>();
    scroll.SetContent(&content);
    scroll.SetInertia(false);
    // Made after the viewport, so it is a later sibling and lies on top of it.
    GameObject& button = Panel("Play", {300.0f, 150.0f}, {0.0f, -800.0f});
    Record(button, journal);
    world.Step();

    Tap(Centre());
    EXPECT_EQ(sceneTaps, 0) << "by default the scroll view takes every press";

    PointerEvents::On(viewport.GetGameObject()).SetPassesPressesToScene(true);
    Tap(Centre());
    EXPECT_EQ(sceneTaps, 1);
    // The viewport covers the whole screen, yet a view that passes presses on must not count as
    // interface under the pointer.
    EXPECT_FALSE(input.IsPointerOverInterface());
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.0f);

    // Content three screens high in a view of one leaves two screens to scroll. Dragging down by a
    // quarter of that pulls the content down and moves the position from 0 to 0.25.
    const float range = screen.Height() * 2.0f;
    input.DragFromTo(Centre(), Centre() - Vector2{0.0f, range * 0.25f}, 5);
    Settle();
    EXPECT_EQ(sceneTaps, 1) << "a drag is no tap";
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.25f, 1e-4f);
    EXPECT_FALSE(scroll.IsDragging()) << "the release ended the drag";

    Tap(Centre() + Vector2{0.0f, -800.0f});
    EXPECT_EQ(journal, (Journal{"Play.down", "Play.up", "Play.click"})) << "a control on top still takes its press";
    EXPECT_EQ(sceneTaps, 1);
}

TEST_F(InterfaceDispatch, EnterAndExitFollowThePointer) {
    GameObject& button = Panel("Button", {200.0f, 200.0f});
    PointerEvents& events = PointerEvents::On(button);
    const Subscription entering = events.Enter.Subscribe([this](const PointerEventData&) { journal.push_back("enter"); });
    const Subscription leaving = events.Exit.Subscribe([this](const PointerEventData&) { journal.push_back("exit"); });
    // All four moves wait in the queue together and have to be handled one by one. Jumping to the
    // last position would miss the crossing altogether. The third move stays inside, since the
    // edge is at 100, and must not report a second enter.
    input.QueuePointerMove(Centre() + Vector2{500.0f, 0.0f});
    input.QueuePointerMove(Centre());
    input.QueuePointerMove(Centre() + Vector2{50.0f, 0.0f});
    input.QueuePointerMove(Centre() + Vector2{500.0f, 0.0f});
    Settle();
    EXPECT_EQ(journal, (Journal{"enter", "exit"}));
}

TEST_F(InterfaceDispatch, PointersBeyondTheTrackedOnesAreDroppedWithAWarning) {
    const LogCapture log;
    GameObject& button = Panel("Button", {200.0f, 200.0f});
    Record(button, journal);
    // Tracked pointers count from zero, so MaxPointers itself is the first index out of range.
    input.TapAt(Centre(), Input::MaxPointers);
    Settle();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.Contains("beyond the tracked pointers", LogLevel::Warning));
}

} // namespace
} // namespace Engine

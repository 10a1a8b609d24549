/*
 * Launches the real game without a window, opens its map scene and checks how nodes, scrolling and
 * the switch to the room respond to input. A test writes saved keys between Launch and OpenMap,
 * because the map takes its progress from them as it loads. Run then steps fixed frames so that
 * delayed clicks and animations can play out, and the expectations read the live components. Tests
 * on OpenedMap share one prepared save, while those on MapSceneTest set up their own progress or
 * progression type.
 */
#include "tests/scenes/MapSceneTestSupport.h"

#include "engine/cameras/Vignette.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Screen.h"
#include "framework/UIManager.h"
#include "map/AdventureUI.h"
#include "map/CameraController.h"
#include "map/CameraScroller.h"
#include "map/NodeAnimationData.h"
#include "map/NodeSaveManager.h"

#include <stdexcept>

namespace Huedeck::Testing {
namespace {

using ProgressionMap::NodeAnimationData;
using ProgressionMap::NodeModelHandler;
using ProgressionMap::NodeWorldCanvas;

// Five nodes open (the fifth just unlocked, its animation played), node 4 focused.
class OpenedMap : public MapSceneTest {
protected:
    void SetUp() override {
        Launch();
        // Four nodes are unlocked, so the newest has index 3. A three-star play on it is folded in
        // by OpenMap, which raises the count to 5 and unlocks node 4.
        SaveLastPlay(4, 3, 3);
        SetSaved(Main::Scripts::PrefKeyFormats::NodeStarCount(1), 2);
        OpenMap();
        // Long enough for the unlock of node 4 to finish. The two assertions below stop the test
        // here if it did not, since a fatal failure in SetUp keeps the test body from running.
        Run(2.0f);
        ASSERT_TRUE(Touchable(4));
        ASSERT_EQ(Holder().currentFocusedNode, 4);
    }
};

TEST_F(OpenedMap, TappingANodeMovesTheFocusToIt) {
    ASSERT_TRUE(Tap(TouchOf(3)));
    // Tap has already stepped two frames by now, so this looks at the node between the touch and
    // its delayed click.
    EXPECT_NE(StateOf(3), NodeState::Clicked) << "the click comes a tenth of a second after the touch";
    Run(NodeAnimationData::NodeFocusedModelDuration + 0.15f);
    EXPECT_EQ(StateOf(3), NodeState::Clicked);
    EXPECT_EQ(Holder().currentFocusedNode, 3);
    // Once the move has settled both fields hold the new node, so the node that lost the focus
    // cannot be read from here.
    EXPECT_EQ(Holder().previousFocusedNode, 3);
    EXPECT_FLOAT_EQ(FocusScale(3), NodeModelHandler::kFocusedScale);
    EXPECT_FLOAT_EQ(LabelHeight(3), NodeWorldCanvas::kRaisedHeight);
    EXPECT_FLOAT_EQ(FocusScale(4), NodeModelHandler::kUnfocusedScale);
    EXPECT_FLOAT_EQ(LabelHeight(4), NodeWorldCanvas::kLoweredHeight);

    // The focused node tapped again lets go of the focus and takes it back.
    ASSERT_TRUE(Tap(TouchOf(3)));
    Run(0.45f);
    EXPECT_FLOAT_EQ(FocusScale(3), NodeModelHandler::kFocusedScale);
    EXPECT_FLOAT_EQ(LabelHeight(3), NodeWorldCanvas::kRaisedHeight);
    EXPECT_EQ(Holder().currentFocusedNode, 3);
}

TEST_F(OpenedMap, AClosedNodeCannotBeTouched) {
    // Only nodes 0 to 4 are open. Tap returns false when the input system finds nothing to hit,
    // and then steps no frames.
    EXPECT_FALSE(Tap(TouchOf(6))) << "its collider is off, so nothing of it is on screen to tap";
    EXPECT_EQ(StateOf(6), NodeState::Closed);
}

TEST_F(OpenedMap, TouchesAreDroppedWhileThePlayButtonAnimatesOrAPromptIsOpen) {
    Kiln::UI::AdventureUI& screen = *World().FindObjectOfType<Kiln::UI::AdventureUI>();
    Kiln::UI::UIManager& ui = *World().FindObjectOfType<Kiln::UI::UIManager>();
    screen.ClosePlayButton();
    // Guards the premise: if the button were not animating at this point, the next tap would prove
    // nothing.
    ASSERT_FALSE(screen.CanTweenable());
    // The tap itself must succeed. Unlike a closed node, this one is still hit by the touch, and
    // it is the click that gets dropped.
    ASSERT_TRUE(Tap(TouchOf(2)));
    Run(0.5f);
    EXPECT_NE(StateOf(2), NodeState::Clicked) << "during the play button's closing";

    ui.promptOpen = true;
    ASSERT_TRUE(Tap(TouchOf(2)));
    Run(0.5f);
    EXPECT_NE(StateOf(2), NodeState::Clicked) << "with a prompt open";

    // With both obstacles gone the same tap works, which shows that the two refusals came from
    // them and not from node 2.
    ui.promptOpen = false;
    ASSERT_TRUE(Tap(TouchOf(2)));
    Run(0.5f);
    EXPECT_EQ(StateOf(2), NodeState::Clicked);
}

TEST_F(OpenedMap, ADisabledNodeKeepsItsLookThroughClicksAndRequests) {
    ProgressionMap::NodeStateHandler& handler = Handler(2);
    handler.isDisabled = true;
    ASSERT_TRUE(Tap(TouchOf(2)));
    Run(0.5f);
    // These requests go straight to the handler, past the touch path, so the flag has to hold
    // inside OnStateChanged as well. Closed would have switched the collider off and changed the
    // material, which is what the last two checks look for.
    handler.OnStateChanged(NodeState::Closed);
    handler.OnStateChanged(NodeState::Played);
    EXPECT_EQ(StateOf(2), NodeState::InstantlyOpened);
    EXPECT_TRUE(Touchable(2));
    EXPECT_FALSE(LooksClosed(2));
}

TEST_F(OpenedMap, AStateOutsideTheFiveIsRefusedAndEntersNothing) {
    ProgressionMap::NodeStateHandler& handler = Handler(2);
    // Kept only to compare identity: the very same state object must still be current after the
    // refused request.
    const ProgressionMap::NodeBaseState* before = handler.currentState.Get();
    try {
        handler.OnStateChanged(static_cast<NodeState>(5));
        // Reached only if nothing was thrown. An exception of another type passes the catch below
        // and is reported by the test framework as a failure.
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("nodeState"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find('5'), std::string::npos) << error.what();
    }
    // After a refusal the two views differ: the state object is still the old one while the stored
    // value already reads 5.
    EXPECT_EQ(handler.currentState.Get(), before);
    EXPECT_EQ(static_cast<int>(handler.CurrentNodeState()), 5) << "the request was stored before the state was chosen";
}

TEST_F(MapSceneTest, TheFirstNodeNeverSendsAFigureNorFillsASegment) {
    Launch();
    OpenMap();
    for (const NodeState state : {NodeState::Unlocked, NodeState::InstantlyOpened, NodeState::Played}) {
        // A later node is reached along the segment of the node before it, as node 3 is along
        // segment 2. Node 0 has no such segment, so none of these states may start a walk.
        Handler(0).OnStateChanged(state);
        Run(1.5f);
        EXPECT_FALSE(AnyFigureWalks()) << static_cast<int>(state);
        // The last segment, to the final node, shows full while that node shows open.
        for (int i = 0; i + 1 < Holder().NodeCount(); ++i) {
            // The value runs from 1 down to 0 as a path is filled in, so 1 means that the segment
            // has not been touched.
            EXPECT_FLOAT_EQ(LineOf(i).FillingValue(), 1.0f) << i << " after state " << static_cast<int>(state);
        }
    }
}

// The level won last shows its marks growing one after another when the
// map next opens, the earned ones golden.
TEST_F(MapSceneTest, TheLevelWonLastRevealsItsStarsOneByOne) {
    Launch();
    SetSaved("LastUnlockedNode", 3);
    // Level 3 stands on node 2. Recording it this way makes the node open as Played, whereas
    // writing the last-play keys alone, as SaveLastPlay does, lets it open as InstantlyOpened.
    ProgressionMap::NodeSaveManager::RecordPlayedLevel(3, 2);
    OpenMap();
    ASSERT_EQ(StateOf(2), NodeState::Played);
    const auto& marks = NodeAt(2).nodeStarHandler->meshRenderers;
    ASSERT_EQ(marks.size(), 3u);
    const auto scaleOf = [&marks](int i) { return marks[static_cast<std::size_t>(i)]->GetTransform().LocalScale().x; };
    Run(NodeAnimationData::WaitBeforeStarAnimationDelay - 0.05f);
    EXPECT_FLOAT_EQ(scaleOf(0), 1.0f) << "nothing moves in the first 0.2 s";
    // This is about 0.3 s after opening, 0.1 s past the initial delay. A mark rests at full size
    // until its turn, then starts again from small, so a scale below 1 means it is growing.
    Run(0.15f);
    EXPECT_GT(scaleOf(0), 0.0f);
    EXPECT_LT(scaleOf(0), 1.0f) << "the first mark grows";
    EXPECT_FLOAT_EQ(scaleOf(1), 1.0f) << "the second waits its turn";
    // Now at about 0.6 s: the second mark began at 0.2 + 0.3 = 0.5 s, and at the same spacing the
    // third is not due until 0.8 s.
    Run(NodeAnimationData::StarBetweenAnimationDelay);
    EXPECT_LT(scaleOf(1), 1.0f) << "0.3 s later the second grows";
    EXPECT_FLOAT_EQ(scaleOf(2), 1.0f);
    Run(1.5f);
    const Engine::Material& earned = Holder().starUnlockedMaterial;
    EXPECT_EQ(marks[0]->GetMaterial(), earned);
    EXPECT_EQ(marks[1]->GetMaterial(), earned);
    EXPECT_NE(marks[2]->GetMaterial(), earned);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(scaleOf(i), 1.0f, 1e-4f) << i;

    OpenMap();
    EXPECT_EQ(StateOf(2), NodeState::InstantlyOpened) << "the reveal is shown once";
}

TEST_F(MapSceneTest, TheScrollStartsJustBeforeTheFirstLockedNodeAndADragCarriesTheMap) {
    Launch();
    SetSaved("LastUnlockedNode", 11);
    // Index 10 is the newest of eleven nodes. Marking it as already unlocked lets it open at once,
    // without the walk, and leaves index 11 as the first locked node.
    SetSaved("NodeUnlocked", 10);
    OpenMap();
    Run(0.2f);
    ProgressionMap::CameraScroller& scroller = *World().FindObjectOfType<ProgressionMap::CameraScroller>();
    const float first = NodeAt(0).GetTransform().Position().z;
    const float last = NodeAt(39).GetTransform().Position().z;
    const float reference = NodeAt(11).GetTransform().Position().z;
    // The scroll position is the node's share of the depth between the first and last nodes, less
    // a small lead. With even spacing node 11 would lie at 11/39, about 0.28, before the lead is
    // taken off.
    const float expected = (reference - first) / (last - first) - ProgressionMap::CameraScroller::kStartLead;
    EXPECT_NEAR(scroller.scrollRect->VerticalNormalizedPosition(), expected, 1e-4f);
    const float rigDepth = scroller.adventureVirtualCam->GetTransform().LocalPosition().z;
    // The camera rig follows the scroll linearly between its two depth limits.
    EXPECT_NEAR(rigDepth, scroller.camMinLimitZ + (scroller.camMaxLimitZ - scroller.camMinLimitZ) * expected, 1e-3f);

    // A finger pulling the map down brings the deeper nodes in.
    const Engine::Vector2 size = World().System<Engine::Screen>().Size();
    World().System<Engine::Input>().DragFromTo({size.x * 0.5f, size.y * 0.7f}, {size.x * 0.5f, size.y * 0.3f}, 8);
    Run(1.0f);
    EXPECT_GT(scroller.adventureVirtualCam->GetTransform().LocalPosition().z, rigDepth + 3.0f);
    EXPECT_EQ(StateOf(3), NodeState::InstantlyOpened) << "a drag taps nothing";
}

// Wherever the player has got to, the map opens with the newest node in the
// middle band of a portrait screen: above the play button, below the top strip.
TEST_F(MapSceneTest, TheMapOpensWithTheNewestNodeInTheMiddleOfTheScreen) {
    Launch();
    for (const int unlocked : {1, 2, 11, 25, 39, 40}) {
        // NodeUnlocked holds an index and LastUnlockedNode a count, hence the difference of one.
        // The list takes in both ends of the map, 1 and 40.
        SetSaved("LastUnlockedNode", unlocked);
        SetSaved("NodeUnlocked", unlocked - 1);
        OpenMap();
        Run(1.5f);
        // Fetched on every pass, because OpenMap loads the scene anew and its objects are
        // replaced.
        const Engine::Camera& camera = *Engine::Camera::Main(World());
        const Engine::Vector3 seen = camera.WorldToViewportPoint(NodeAt(unlocked - 1).GetTransform().Position());
        EXPECT_GT(seen.y, 0.3f) << unlocked;
        EXPECT_LT(seen.y, 0.7f) << unlocked;
        EXPECT_GT(seen.x, 0.15f) << unlocked;
        EXPECT_LT(seen.x, 0.85f) << unlocked;
    }
}

// In the adventure progression the switch button leads to the room and back,
// each time through the animated camera change: the map stays until the
// camera has left it and is there at once when the way back begins.
TEST_F(MapSceneTest, TheSwitchButtonLeadsToTheRoomAndBackThroughTheCameraChange) {
    Launch();
    OpenMap();
    Run(3.0f);
    auto& cameras = *World().FindObjectOfType<Main::Scripts::Managers::CameraController>();
    Engine::Button& button = *World().FindObjectOfType<Kiln::UI::AdventureUI>()->switchRoomButton.Get();
    const Engine::Text& caption = *button.GetGameObject().GetComponentInChildren<Engine::Text>();
    const Engine::GameObject& room = *cameras.roomVirtualCam.Get();
    // Reads the whole hierarchy, so it turns false when a parent of node 0 is switched off even
    // though the node itself is not.
    const auto mapShown = [this] { return NodeAt(0).GetGameObject().ActiveInHierarchy(); };
    const float change = cameras.cameraChangeDuration;
    ASSERT_TRUE(button.GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(caption.GetText(), "ROOM");
    EXPECT_FALSE(room.ActiveSelf());

    ASSERT_TRUE(Tap(button.GetGameObject()));
    EXPECT_EQ(caption.GetText(), "MAP");
    // The checks fall at about 0.5, 1.5 and 2.5 times the change duration: first the wipe with the
    // room still off, then both places active, then the room alone.
    Run(0.5f * change);
    EXPECT_GT(cameras.vignette->Intensity(), 0.1f) << "the wipe darkens the map first";
    EXPECT_FALSE(room.ActiveSelf());
    Run(change);
    EXPECT_TRUE(room.ActiveSelf());
    EXPECT_TRUE(mapShown()) << "still in sight while the camera moves";
    Run(change);
    EXPECT_FALSE(mapShown());

    ASSERT_TRUE(Tap(button.GetGameObject()));
    EXPECT_EQ(caption.GetText(), "ROOM");
    // The map has to be back before the camera starts to return, or the way back would show an
    // empty scene.
    EXPECT_TRUE(mapShown());
    Run(2.0f * change + 0.1f);
    EXPECT_FALSE(room.ActiveSelf());
    EXPECT_EQ(cameras.vignette->Intensity(), 0.0f);
}

// In the room progression the switch is hidden and the room is all there is;
// the tutorial's dimming waits hidden for the tutorial.
TEST_F(MapSceneTest, TheRoomProgressionHidesTheSwitch) {
    Launch(ProgressionType::Room);
    OpenMap();
    Run(1.0f);
    const Kiln::UI::AdventureUI& screen = *World().FindObjectOfType<Kiln::UI::AdventureUI>();
    const Engine::Button& button = *screen.switchRoomButton.Get();
    EXPECT_FALSE(button.GetGameObject().ActiveInHierarchy());
    // Fatal, because the next line dereferences it. The dimming must exist and be switched off,
    // not be absent.
    ASSERT_NE(screen.ftueBlackBg.Get(), nullptr);
    EXPECT_FALSE(screen.ftueBlackBg->ActiveSelf());
    // Here the room is on without any tap, whereas in the adventure progression it starts switched
    // off.
    EXPECT_TRUE(World().FindObjectOfType<Main::Scripts::Managers::CameraController>()->roomVirtualCam->ActiveSelf());
}

} // namespace
} // namespace Huedeck::Testing

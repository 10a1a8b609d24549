/*
 * Feeds drags and set positions to a scroll view and checks where the main camera ends up. The
 * fixture builds the whole chain in one world: queued pointer input moves the scroll, a small
 * component turns the scroll position into the rig's depth, and the camera brain places the camera
 * on that rig. The camera's depth is read only after the world has stepped, and compared with a
 * depth computed from the scroll position.
 */
#include "engine/cameras/CameraBrain.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceBuilder.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// The two limits are 40 units apart, so scroll position 0 gives -4, 0.5 gives 16 and 1 gives 36.
constexpr float NearDepth = -4.0f;
constexpr float FarDepth = 36.0f;

// What the map does with its scroll every frame: the rig's depth follows
// the scroll position between two limits, its height and side stay.
class DepthFromScroll final : public Component {
public:
    Ref<ScrollView> scroll;
    Ref<VirtualCamera> rig;

protected:
    void Update() override {
        // A reference that is unset, or whose object has been destroyed, tests false; the rig then
        // stays where it is.
        if (!scroll || !rig) return;
        Transform& placement = rig->GetTransform();
        // The whole position is read first and only z is replaced, which is what keeps the rig's
        // height of 12.
        Vector3 position = placement.Position();
        position.z = NearDepth + (FarDepth - NearDepth) * scroll->VerticalNormalizedPosition();
        placement.SetPosition(position);
    }
};

// A phone-sized screen, the main camera on the map rig, and an invisible
// scroll view over the whole screen with content four screens tall.
class MapScroll : public ::testing::Test {
protected:
    // Members initialise in declaration order and the references below are all obtained from this
    // world, so it has to come first.
    World world;
    Input& input = world.System<Input>();
    Screen& screen = world.System<Screen>();
    GameObject& eye = world.CreateObject("Main Camera");
    Camera& camera = eye.AddComponent<Camera>();
    CameraBrain& brain = eye.AddComponent<CameraBrain>();
    VirtualCamera& rig = world.CreateObject("Map Rig").AddComponent<VirtualCamera>();
    Canvas& canvas = CreateCanvas(world, "Map View");
    RectTransform& viewport = CreateElement(world, "Scroll", canvas.GetTransform(), {10.0f, 10.0f});
    RectTransform& content = CreateElement(world, "Content", viewport.GetTransform(), {10.0f, 10.0f});
    ScrollView& scroll = viewport.GetGameObject().AddComponent<ScrollView>();
    DepthFromScroll& driver = world.CreateObject("Scroller").AddComponent<DepthFromScroll>();

    void SetUp() override {
        // The screen size comes before the layout, because the content's size is derived from the
        // viewport stretched over it.
        screen.SetSize({540.0f, 960.0f});
        eye.SetTag("MainCamera");
        rig.GetTransform().SetPosition({0.0f, 12.0f, NearDepth});
        rig.GetTransform().SetEulerAngles({55.0f, 0.0f, 0.0f});
        viewport.SetAnchorMin({0.0f, 0.0f});
        viewport.SetAnchorMax({1.0f, 1.0f});
        viewport.SetSizeDelta({0.0f, 0.0f});
        // Anchor and pivot at the bottom middle with position zero put the content's lower edge on
        // the viewport's, which is scroll position 0.
        content.SetAnchor({0.5f, 0.0f});
        content.SetPivot({0.5f, 0.0f});
        // Read only after the anchors have stretched the viewport; earlier it would still have the
        // 10 by 10 size it was created with.
        content.SetSize({viewport.LocalRect().width, viewport.LocalRect().height * 4.0f});
        content.SetAnchoredPosition({0.0f, 0.0f});
        scroll.SetContent(&content);
        PointerEvents::On(viewport.GetGameObject()).SetPassesPressesToScene(true);
        driver.scroll = &scroll;
        driver.rig = &rig;
        // One step lets the driver place the rig and the brain the camera, so each test begins
        // with a settled view.
        world.Step();
    }

    Vector2 Middle() const { return screen.Size() * 0.5f; }
    float CameraDepth() const { return camera.GetTransform().Position().z; }
    // The driver's formula applied to the scroll position of this moment, so a camera lagging one
    // frame behind a moving scroll shows up as a difference.
    float Expected() const { return NearDepth + (FarDepth - NearDepth) * scroll.VerticalNormalizedPosition(); }
    void Settle() {
        // Steps until the queued drag is used up; the limit of 100 frames keeps a queue that never
        // empties from hanging the test.
        for (int i = 0; i < 100 && input.HasQueuedInput(); ++i) world.Step();
    }
};

TEST_F(MapScroll, AFingerDraggedDownTheScreenCarriesTheCameraUpThePath) {
    ASSERT_FLOAT_EQ(CameraDepth(), NearDepth);
    // Without inertia the view stops with the finger, so the end position follows from the length
    // of the drag alone.
    scroll.SetInertia(false);
    // Three screens of travel; a quarter of a screen is a twelfth of it.
    input.DragFromTo(Middle(), Middle() - Vector2{0.0f, screen.Height() * 0.25f}, 8);
    Settle();
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f / 12.0f, 1e-3f);
    // A twelfth of the 40 units is about 3.33, which puts the camera near -0.67.
    EXPECT_NEAR(CameraDepth(), NearDepth + 40.0f / 12.0f, 1e-2f);
    EXPECT_FLOAT_EQ(camera.GetTransform().Position().y, 12.0f) << "only the depth follows the scroll";

    // The way back is 0.4 of a screen against 0.25 scrolled so far, so the drag runs past the
    // start and the position has to be held at 0.
    input.DragFromTo(Middle(), Middle() + Vector2{0.0f, screen.Height() * 0.4f}, 8);
    Settle();
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.0f) << "the scroll stops at the first node";
    EXPECT_FLOAT_EQ(CameraDepth(), NearDepth);
}

TEST_F(MapScroll, EveryFrameOfADragAndOfTheGlideAfterItPlacesTheCameraInThatFrame) {
    // Half a screen out of three screens of travel is a sixth of the scroll, the figure the glide
    // has to exceed below.
    input.DragFromTo(Middle(), Middle() - Vector2{0.0f, screen.Height() * 0.5f}, 10);
    int framesSeen = 0;
    int glidingFrames = 0;
    float previous = CameraDepth();
    for (int i = 0; i < 600; ++i) {
        world.Step();
        ++framesSeen;
        EXPECT_NEAR(CameraDepth(), Expected(), 1e-3f) << "frame " << i;
        ASSERT_GE(CameraDepth(), previous - 1e-4f) << "the camera never runs back, frame " << i;
        // Counts a frame only when the input is used up, the finger is off and the view still has
        // speed, so the movement is due to inertia alone.
        if (!input.HasQueuedInput() && !scroll.IsDragging() && scroll.Velocity() != 0.0f) ++glidingFrames;
        previous = CameraDepth();
    }
    EXPECT_GT(glidingFrames, 5) << "the view glides on after the release";
    EXPECT_FLOAT_EQ(scroll.Velocity(), 0.0f) << "and comes to rest";
    EXPECT_GT(scroll.VerticalNormalizedPosition(), 1.0f / 6.0f) << "further than the finger went";
    EXPECT_LE(scroll.VerticalNormalizedPosition(), 1.0f);
}

TEST_F(MapScroll, ASetPositionDrivesTheRigAndTheBlendFromTheRoomEndsOnTheScrolledRig) {
    VirtualCamera& room = world.CreateObject("Room Rig").AddComponent<VirtualCamera>();
    room.SetPriority(20);
    room.GetTransform().SetPosition({0.0f, 8.0f, -30.0f});
    // The cut makes the brain jump to the room rig instead of blending, so a single step is enough
    // to reach -30.
    brain.Cut();
    world.Step();
    ASSERT_FLOAT_EQ(CameraDepth(), -30.0f);

    scroll.SetVerticalNormalizedPosition(0.5f);
    // With the room rig hidden the brain returns to the map rig, whose depth the driver sets from
    // position 0.5 during the same steps.
    room.GetGameObject().SetActive(false);
    // At 60 frames a second this is just over one second, by which time the blend must have ended.
    for (int i = 0; i < 61; ++i) world.Step();
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_FLOAT_EQ(CameraDepth(), NearDepth + 20.0f);
    EXPECT_FLOAT_EQ(camera.GetTransform().Position().y, 12.0f);
}

} // namespace
} // namespace Engine

/*
 * Checks how a CameraBrain picks one VirtualCamera among the active ones and moves the real camera
 * to it, by a cut or a blend. The cases show and hide rigs, step the world and read the camera's
 * place and lens. Steps are 1/60 s and the fixture's blend lasts one second, so a blend needs 60
 * steps after the frame that notices the change. That first frame still shows the starting view,
 * which is why many cases step 31 or 61 frames.
 */
#include "engine/cameras/CameraBrain.h"

#include "engine/core/World.h"
#include "engine/ui/Camera.h"

#include <gtest/gtest.h>

#include <limits>

namespace Engine {
namespace {

// A main camera with a brain and three rigs along x: the map's (priority
// 10, at x 0), the room's (20, at x 10) and an upgrade close-up (30, at
// x -20, looking down, a narrower lens). Only the map rig is shown at first.
class CameraRigging : public ::testing::Test {
protected:
    // The world comes first because the members below are created in it by their initialisers, in
    // the order they are declared.
    World world;
    GameObject& cameraObject = world.CreateObject("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    CameraBrain& brain = cameraObject.AddComponent<CameraBrain>();
    VirtualCamera& map = MakeRig("Map Rig", 10, {0.0f, 5.0f, 0.0f}, 60.0f);
    VirtualCamera& room = MakeRig("Room Rig", 20, {10.0f, 5.0f, 0.0f}, 40.0f);
    VirtualCamera& upgrade = MakeRig("Upgrade Rig", 30, {-20.0f, 5.0f, 0.0f}, 30.0f);

    void SetUp() override {
        cameraObject.SetTag("MainCamera");
        // Far from the rigs, so a test can tell a camera that was never moved from one that was
        // placed.
        cameraObject.GetTransform().SetPosition({100.0f, 100.0f, 100.0f});
        upgrade.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        // Hidden before any step, so the brain's first choice can be the map rig alone.
        room.GetGameObject().SetActive(false);
        upgrade.GetGameObject().SetActive(false);
        brain.SetDefaultBlend({1.0f, Ease::Linear});
    }

    VirtualCamera& MakeRig(const char* name, int priority, Vector3 position, float fieldOfView) {
        GameObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition(position);
        VirtualCamera& rig = object.AddComponent<VirtualCamera>();
        rig.SetPriority(priority);
        rig.SetFieldOfView(fieldOfView);
        return rig;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step();
    }
    float CameraX() const { return camera.GetTransform().Position().x; }
};

TEST_F(CameraRigging, TheFirstRigIsACutAndTheCameraFollowsItsPlaceAndLens) {
    Frames(1);
    EXPECT_EQ(brain.LiveCamera(), &map);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_FLOAT_EQ(CameraX(), 0.0f);
    EXPECT_FLOAT_EQ(camera.GetTransform().Position().y, 5.0f);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 60.0f);
}

TEST_F(CameraRigging, ABlendTakesItsDurationOnTheFixedStepWithItsEasing) {
    // Fifteen of 60 frames are a quarter of the time. Linear gives x 2.5 and a field of view of 60
    // - 0.25 × 20 = 55; InOutQuad gives 2 × 0.25² = 0.125, so 1.25 and 57.5. At 45 frames
    // InOutQuad reaches 1 - 2 × 0.25² = 0.875, so 8.75.
    const struct {
        Ease ease;
        int framesAfterChange;
        float x;  // a share of the way from the map rig (0) to the room rig (10)
        float fieldOfView;
        bool blending;
    } cases[] = {
        {Ease::Linear, 0, 0.0f, 60.0f, true},      {Ease::Linear, 15, 2.5f, 55.0f, true},
        {Ease::Linear, 30, 5.0f, 50.0f, true},     {Ease::Linear, 59, 9.8333f, 40.333f, true},
        {Ease::Linear, 60, 10.0f, 40.0f, false},   {Ease::InOutQuad, 15, 1.25f, 57.5f, true},
        {Ease::InOutQuad, 30, 5.0f, 50.0f, true},  {Ease::InOutQuad, 45, 8.75f, 42.5f, true},
        {Ease::InOutQuad, 60, 10.0f, 40.0f, false},
    };
    for (const auto& c : cases) {
        // Each case gets its own world, so no blend or clock carries over from the one before.
        World fresh;
        GameObject& eye = fresh.CreateObject("Main Camera");
        Camera& lens = eye.AddComponent<Camera>();
        CameraBrain& driver = eye.AddComponent<CameraBrain>();
        driver.SetDefaultBlend({1.0f, c.ease});
        GameObject& from = fresh.CreateObject("Map Rig");
        from.AddComponent<VirtualCamera>().SetFieldOfView(60.0f);
        GameObject& to = fresh.CreateObject("Room Rig");
        to.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
        VirtualCamera& target = to.AddComponent<VirtualCamera>();
        target.SetPriority(20);
        target.SetFieldOfView(40.0f);
        // Hidden for the first step, so the map rig becomes live by a cut and showing this one
        // later starts a blend.
        to.SetActive(false);
        fresh.Step();

        to.SetActive(true);
        fresh.Step();  // the frame that sees the change shows the start
        for (int i = 0; i < c.framesAfterChange; ++i) fresh.Step();
        EXPECT_NEAR(eye.GetTransform().Position().x, c.x, 1e-3f) << static_cast<int>(c.ease) << " " << c.framesAfterChange;
        EXPECT_NEAR(lens.FieldOfView(), c.fieldOfView, 1e-2f) << static_cast<int>(c.ease) << " " << c.framesAfterChange;
        EXPECT_EQ(driver.IsBlending(), c.blending) << static_cast<int>(c.ease) << " " << c.framesAfterChange;
    }
}

TEST_F(CameraRigging, TheRoomRigWinsOverTheMapRigAndHidingItBlendsBackToTheMap) {
    Frames(1);
    room.GetGameObject().SetActive(true);
    Frames(61);
    EXPECT_EQ(brain.LiveCamera(), &room);
    EXPECT_FLOAT_EQ(CameraX(), 10.0f);

    // The map view is shown by hiding the room rig.
    room.GetGameObject().SetActive(false);
    // One frame that sees the change and 30 of 60 blend frames: half way back from 10 to 0.
    Frames(31);
    EXPECT_EQ(brain.LiveCamera(), &map);
    EXPECT_NEAR(CameraX(), 5.0f, 1e-3f);
    Frames(30);
    EXPECT_FLOAT_EQ(CameraX(), 0.0f);
    EXPECT_FALSE(brain.IsBlending());
}

TEST_F(CameraRigging, EqualPrioritiesGoToTheRigShownLast) {
    room.SetPriority(10);
    Frames(1);
    room.GetGameObject().SetActive(true);
    brain.Cut();
    Frames(1);
    EXPECT_EQ(brain.LiveCamera(), &room);
    // Hiding and showing the map rig again makes it the one shown last, which turns the tie in its
    // favour.
    map.GetGameObject().SetActive(false);
    map.GetGameObject().SetActive(true);
    brain.Cut();
    Frames(1);
    EXPECT_EQ(brain.LiveCamera(), &map);
    EXPECT_FLOAT_EQ(CameraX(), 0.0f);
}

TEST_F(CameraRigging, AChangeInTheMiddleOfABlendStartsFromWhereTheCameraIs) {
    Frames(1);
    room.GetGameObject().SetActive(true);
    Frames(31);
    ASSERT_NEAR(CameraX(), 5.0f, 1e-3f);

    upgrade.GetGameObject().SetActive(true);
    Frames(1);
    EXPECT_NEAR(CameraX(), 5.0f, 1e-3f) << "no jump at the change";
    EXPECT_EQ(brain.LiveCamera(), &upgrade);
    // Half of the new blend, measured from where the change caught the camera: 5 + 0.5 × (-20 - 5)
    // = -7.5.
    Frames(30);
    EXPECT_NEAR(CameraX(), -7.5f, 1e-3f) << "half way from x 5 to x -20";
    Frames(30);
    EXPECT_FLOAT_EQ(CameraX(), -20.0f);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 30.0f);
    const Vector3 forward = camera.GetTransform().Forward();
    EXPECT_NEAR(forward.y, -1.0f, 1e-4f) << "the rig looks straight down";
}

TEST_F(CameraRigging, GoingBackInTheMiddleOfABlendTurnsRoundWithoutAJump) {
    Frames(1);
    room.GetGameObject().SetActive(true);
    // Twenty blend frames after the start frame: a third of the way, about x 3.33.
    Frames(21);
    const float reached = CameraX();
    ASSERT_GT(reached, 2.0f);
    room.GetGameObject().SetActive(false);
    Frames(1);
    EXPECT_NEAR(CameraX(), reached, 1e-4f);
    // The way back takes the full second again, however short the way out was, so 30 frames cover
    // half of the distance reached.
    Frames(30);
    EXPECT_NEAR(CameraX(), reached * 0.5f, 1e-3f);
    Frames(30);
    EXPECT_FLOAT_EQ(CameraX(), 0.0f);
}

TEST_F(CameraRigging, DestroyingTheLiveRigBlendsOnToTheNextOne) {
    Frames(1);
    room.GetGameObject().SetActive(true);
    brain.Cut();
    Frames(1);
    world.Destroy(room.GetGameObject());
    Frames(1);  // destroyed at the end of this frame
    Frames(1);
    EXPECT_EQ(brain.LiveCamera(), &map);
    EXPECT_TRUE(brain.IsBlending());
    // The rig is gone, yet the blend starts from its place: the brain must keep the last view
    // itself and not read it from the destroyed rig.
    EXPECT_NEAR(CameraX(), 10.0f, 1e-4f);
    Frames(60);
    EXPECT_FLOAT_EQ(CameraX(), 0.0f);
}

TEST_F(CameraRigging, ACutJumpsAtOnceAndEndsARunningBlend) {
    Frames(1);
    room.GetGameObject().SetActive(true);
    brain.Cut();
    Frames(1);
    EXPECT_FLOAT_EQ(CameraX(), 10.0f);
    EXPECT_FALSE(brain.IsBlending());

    room.GetGameObject().SetActive(false);
    Frames(11);
    ASSERT_TRUE(brain.IsBlending());
    // Asked for in the middle of a blend to the rig that is already live, the cut still drops the
    // rest of that blend.
    brain.Cut();
    Frames(1);
    EXPECT_FLOAT_EQ(CameraX(), 0.0f);
    EXPECT_FALSE(brain.IsBlending());

    brain.SetDefaultBlend({0.0f, Ease::Linear});
    room.GetGameObject().SetActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(CameraX(), 10.0f) << "a blend of no duration is a cut";
}

TEST_F(CameraRigging, TheCameraFollowsARigThatMovesDuringTheBlend) {
    Frames(1);
    room.GetGameObject().SetActive(true);
    Frames(31);
    // The start of the blend stays fixed but the target is read anew in each frame: the next one
    // shows 31/60 × 30 = 15.5, not a point on the way to 10.
    room.GetTransform().SetPosition({30.0f, 5.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(CameraX(), 15.5f, 1e-2f) << "31/60 of the way to the rig's new place";
    Frames(29);
    EXPECT_FLOAT_EQ(CameraX(), 30.0f);
    room.GetTransform().SetPosition({12.0f, 5.0f, 0.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(CameraX(), 12.0f) << "once live, the camera sits on the rig";
}

TEST_F(CameraRigging, APausedGameHoldsTheBlendUnlessTheBrainIgnoresTheTimeScale) {
    Frames(1);
    room.GetGameObject().SetActive(true);
    Frames(31);
    world.SetTimeScale(0.0f);
    // The blend stands at 30 of its 60 frames, and steps with a time scale of zero do not advance
    // it.
    Frames(30);
    EXPECT_NEAR(CameraX(), 5.0f, 1e-3f);
    brain.SetIgnoreTimeScale(true);
    // These 30 frames finish the blend exactly, so the paused frames before them are not caught up
    // on.
    Frames(30);
    EXPECT_FLOAT_EQ(CameraX(), 10.0f);
}

TEST_F(CameraRigging, WithoutAnyRigTheCameraStaysWhereItWasPut) {
    map.GetGameObject().SetActive(false);
    Frames(3);
    EXPECT_EQ(brain.LiveCamera(), nullptr);
    // With no rig to follow, the brain leaves the transform alone, so the place given in SetUp
    // remains.
    EXPECT_FLOAT_EQ(CameraX(), 100.0f);
}

TEST_F(CameraRigging, ABlendDurationThatIsNotANumberIsACut) {
    brain.SetDefaultBlend({std::numeric_limits<float>::quiet_NaN(), Ease::Linear});
    EXPECT_EQ(brain.DefaultBlend().duration, 0.0f);
    brain.SetDefaultBlend({std::numeric_limits<float>::infinity(), Ease::Linear});
    EXPECT_EQ(brain.DefaultBlend().duration, 0.0f);
    // A value that is not finite is refused and the earlier one stays: 60 from MakeRig, and for
    // the orthographic size, which the fixture never sets, the default of 5.
    map.SetFieldOfView(std::numeric_limits<float>::quiet_NaN());
    map.SetOrthographicSize(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(map.FieldOfView(), 60.0f);
    EXPECT_FLOAT_EQ(map.OrthographicSize(), 5.0f);
}

TEST_F(CameraRigging, ASteadyFrameAndABlendRaiseTheChangeOnce) {
    int changes = 0;
    const Subscription counting = brain.LiveCameraChanged.Subscribe([&changes](VirtualCamera&) { ++changes; });
    Frames(5);
    // The first rig going live counts as a change although it is a cut; the four steady frames
    // after it add nothing.
    EXPECT_EQ(changes, 1);
    room.GetGameObject().SetActive(true);
    // Long enough to run past the end of the blend, so a second notice on arrival would be counted
    // too.
    Frames(70);
    EXPECT_EQ(changes, 2);
}

} // namespace
} // namespace Engine

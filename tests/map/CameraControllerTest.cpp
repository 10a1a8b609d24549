// The meta scene's camera switches: the room rig over the map rig, the
// vignette's wipe and the blend of an animated switch, the cut of one
// without animation, and the upgrade views' glide or cut.
#include "map/CameraController.h"

#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/Vignette.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/FrameTime.h"
#include "engine/core/World.h"
#include "engine/ui/Camera.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Services.h"
#include "shell/GlobalSettings.h"
#include "shell/PlayerPrefKeys.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace Main::Scripts::Managers {
namespace {

// One eye object carries the camera, the brain and the vignette, and two rigs stand at different
// places. The camera's position therefore tells which rig it follows: y is 14 on the map rig and 4
// on the room rig.
class CameraSwitch : public ::testing::Test {
protected:
    CameraSwitch() {
        // The batch stays open until the constructor returns, so the controller's rigs, brain and
        // vignette are assigned before it closes.
        Engine::World::ConstructionBatch batch(world);
        Engine::GameObject& eye = world.CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<Engine::Camera>();
        brain = &eye.AddComponent<Engine::CameraBrain>();
        // With a linear ease over one second, the share of time passed is also the share of the
        // way travelled, which keeps the timings below easy to work out.
        brain->SetDefaultBlend({1.0f, Engine::Ease::Linear});
        vignette = &eye.AddComponent<Engine::Vignette>();
        mapRig = &Rig("MapRig", {0.0f, 14.0f, 0.0f}, 10);
        roomRig = &Rig("RoomRig", {0.0f, 4.0f, -12.0f}, 20);
        // With its priority of 20 the room rig would win over the map rig's 10 at once, so it
        // starts switched off.
        roomRig->GetGameObject().SetActive(false);
        controller = &world.CreateObject("CameraController").AddComponent<CameraController>();
        controller->adventureMapVirtualCam = &mapRig->GetGameObject();
        controller->roomVirtualCam = &roomRig->GetGameObject();
        controller->brain = brain;
        controller->vignette = vignette;
    }

    Engine::VirtualCamera& Rig(const char* name, Engine::Vector3 at, int priority) {
        Engine::GameObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition(at);
        auto& rig = object.AddComponent<Engine::VirtualCamera>();
        rig.SetPriority(priority);
        return rig;
    }
    void RunFor(double seconds) { world.RunFor(static_cast<float>(seconds)); }
    [[nodiscard]] Engine::Vector3 CameraAt() const { return brain->GetTransform().Position(); }

    Engine::World world;
    // These pointers are filled in by the constructor and refer to objects in the world above, so
    // they must not be used beyond its life.
    Engine::CameraBrain* brain = nullptr;
    Engine::Vignette* vignette = nullptr;
    Engine::VirtualCamera* mapRig = nullptr;
    Engine::VirtualCamera* roomRig = nullptr;
    CameraController* controller = nullptr;
};

TEST_F(CameraSwitch, TheVignetteStartsClearAndTheMapShowsWhileTheRoomRigIsOff) {
    RunFor(0.1);
    EXPECT_EQ(vignette->Intensity(), 0.0f);
    EXPECT_EQ(brain->LiveCamera(), mapRig);
    EXPECT_FLOAT_EQ(CameraAt().y, 14.0f);
}

TEST_F(CameraSwitch, WithoutAnimationTheRoomViewIsACutAndTheVignetteStaysClear) {
    RunFor(0.1);
    controller->OpenRoomCam(false);
    // Two frames are far too short for the default blend, which would have brought z only to about
    // -0.4 by now. Standing at -12 already is what proves the cut.
    RunFor(2.0 / 60.0);
    EXPECT_EQ(brain->LiveCamera(), roomRig) << "the room rig outranks the map rig while both are on";
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(CameraAt().z, -12.0f);
    EXPECT_EQ(vignette->Intensity(), 0.0f);
}

// The switch runs in two halves of about a second: the vignette closes in on the old view, then
// the rig changes and the vignette opens while the brain blends. The waits below sample both
// halves.
TEST_F(CameraSwitch, TheAnimatedRoomViewWipesInFromTheRightThenBlendsWhileItOpensToTheLeft) {
    RunFor(0.1);
    controller->OpenRoomCam(true);
    RunFor(0.5);
    EXPECT_EQ(vignette->Center().x, 1.5f);
    EXPECT_GT(vignette->Intensity(), 0.1f);
    EXPECT_LT(vignette->Intensity(), 0.6f);
    EXPECT_EQ(brain->LiveCamera(), mapRig) << "the rig changes after the first half";
    // This brings the clock to 1.02 s, just past the change of rig. The centre has jumped to the
    // other side, and the intensity has barely begun its fall from about 0.2.
    RunFor(0.52);
    EXPECT_EQ(brain->LiveCamera(), roomRig);
    EXPECT_EQ(vignette->Center().x, -1.5f);
    EXPECT_LE(vignette->Intensity(), 0.2f);
    EXPECT_GT(vignette->Intensity(), 0.15f);
    EXPECT_TRUE(brain->IsBlending());
    // About half of the one-second blend is over, so y is near 9, between the 14 it left and the 4
    // it heads for.
    RunFor(0.5);
    EXPECT_GT(CameraAt().y, 4.0f);
    EXPECT_LT(CameraAt().y, 14.0f) << "halfway through the blend";
    RunFor(0.55);
    EXPECT_EQ(vignette->Intensity(), 0.0f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(CameraAt().y, 4.0f);
}

// The strength of the wipe goes with the side, not with the half: a centre at -1.5 stays at or
// below 0.2 here as in the room switch, while the one at 1.5 rises above 0.5.
TEST_F(CameraSwitch, TheAnimatedMapViewWipesTheOtherWay) {
    // A cut brings up the room rig first, so the animated switch starts from the room with a clear
    // vignette.
    controller->OpenRoomCam(false);
    RunFor(0.1);
    controller->OpenAdventureCam(true);
    RunFor(0.5);
    EXPECT_EQ(vignette->Center().x, -1.5f);
    EXPECT_LE(vignette->Intensity(), 0.2f);
    EXPECT_EQ(brain->LiveCamera(), roomRig);
    RunFor(0.52);
    EXPECT_EQ(brain->LiveCamera(), mapRig);
    EXPECT_EQ(vignette->Center().x, 1.5f);
    EXPECT_GT(vignette->Intensity(), 0.5f);
    EXPECT_LE(vignette->Intensity(), 0.55f);
    RunFor(1.05);
    EXPECT_EQ(vignette->Intensity(), 0.0f);
    EXPECT_FLOAT_EQ(CameraAt().y, 14.0f);
}

TEST_F(CameraSwitch, ASwitchBackDuringAWipeEndsTheFirstOne) {
    RunFor(0.1);
    controller->OpenRoomCam(true);
    RunFor(0.3);
    // At 0.3 s the room wipe is still in its first half and has not touched the rigs. The 1.5 s
    // that follow run past the moment it would have turned the room rig on, where priority 20
    // would have shown it.
    controller->OpenAdventureCam(false);
    RunFor(1.5);
    EXPECT_EQ(brain->LiveCamera(), mapRig) << "the room wipe's second half never came";
    EXPECT_EQ(vignette->Intensity(), 0.0f);
}

// A resident's upgrade view, with and without the player's reduced motion.
class UpgradeViewSwitch : public CameraSwitch, public ::testing::WithParamInterface<bool> {
protected:
    // The base constructor has already finished, so the upgrade rig joins a complete controller.
    // The store is registered before the reduced motion setting is written, so that there is a
    // store to hold it.
    UpgradeViewSwitch() {
        auto owned = std::make_unique<Engine::MemoryPreferenceStore>();
        Engine::Services::Set<Engine::PreferenceStore>(std::move(owned));
        PlayerPrefKeys::SetReducedMotion(GetParam() ? 1 : 0);
        // Priority 30 puts this rig above both the map and the room rig whenever it is on.
        upgradeRig = &Rig("UpgradeRig", {0.0f, 1.5f, -5.0f}, 30);
        upgradeRig->GetGameObject().SetActive(false);
        controller->upgradeVirtualCam = &upgradeRig->GetGameObject();
    }
    // Services are reached without a world and would outlast this test, so the store is taken out
    // again. This runs before the base class destroys the world.
    ~UpgradeViewSwitch() override { Engine::Services::Remove<Engine::PreferenceStore>(); }

    Engine::VirtualCamera* upgradeRig = nullptr;
};

// The live camera changes at once in both modes, so only IsBlending tells a glide from a cut. Both
// directions run in one test because the way back has to start from the upgrade view.
TEST_P(UpgradeViewSwitch, GlidesToTheViewAndBackUnlessMotionIsReducedThenCuts) {
    const bool reduced = GetParam();
    RunFor(0.1);
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "to the upgrade view" : "back to the map");
        controller->ChangeUpgradeCamActive(on);
        RunFor(0.1);
        EXPECT_EQ(brain->LiveCamera(), on ? upgradeRig : mapRig);
        EXPECT_EQ(brain->IsBlending(), !reduced);
        // Together with the 0.1 s before, this outlasts the one-second blend, so both modes must
        // end at the same height.
        RunFor(1.5);
        EXPECT_NEAR(CameraAt().y, on ? 1.5f : 14.0f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Motion, UpgradeViewSwitch, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Reduced" : "Full"; });

// The fixture is not used here because the scene type has to be set before the controller exists.
TEST(CameraControllerStart, ASceneLoadedAsTheRoomStartsOnTheRoomRig) {
    Engine::World world;
    Main::Scripts::GlobalSettings::GlobalSettings::Of(world).LoadedSceneType = Main::Scripts::GlobalSettings::SceneType::RoomScene;
    Engine::GameObject& rig = world.CreateObject("RoomRig");
    {
        Engine::World::ConstructionBatch batch(world);
        rig.AddComponent<Engine::VirtualCamera>();
        // The rig is off before the controller gets it, so finding it on after one step shows that
        // the controller turned it on.
        rig.SetActive(false);
        auto& controller = world.CreateObject("CameraController").AddComponent<CameraController>();
        controller.roomVirtualCam = &rig;
    }
    world.Step(Engine::FixedStep);
    EXPECT_TRUE(rig.ActiveSelf());
}

} // namespace
} // namespace Main::Scripts::Managers

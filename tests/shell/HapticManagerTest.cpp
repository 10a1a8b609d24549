/*
 * Checks the rules that decide whether a haptic request reaches the motor, using a backend that
 * records its calls. A pulse takes a short lock that drops further pulses, and a running
 * continuous vibration holds them back as well. Both run out in unscaled time as the world is
 * stepped, so a test must run frames between requests that are meant to be felt. The requests are
 * static calls, but the manager component has to exist in the world for the timing to advance.
 */
#include "shell/HapticManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/services/RecordingVibration.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace Kiln::Haptic {
namespace {

using Engine::PulseType;
using Engine::VibrationCall;
using Engine::VibrationPlatform;
using Pulses = std::vector<PulseType>;

// Asks for a pulse in every update, twice.
class Buzzer final : public Engine::Component {
protected:
    // The two types differ so that the recording shows which request won; the first one should.
    void Update() override {
        HapticManager::Haptic(HapticType::LightImpact);
        HapticManager::Haptic(HapticType::HeavyImpact);
    }
};

class HapticTest : public ::testing::Test {
protected:
    // The platform is a parameter so that the platform suite can reuse this setup. The backend is
    // installed before the manager is added, because on iOS the manager opens the haptics engine
    // as it appears.
    explicit HapticTest(VibrationPlatform platform = VibrationPlatform::iOS) {
        auto backend = std::make_unique<Engine::RecordingVibration>(platform);
        vibration = backend.get();
        Engine::Services::Set<Engine::VibrationBackend>(std::move(backend));
        world.CreateObject("HapticManager").AddComponent<HapticManager>();
    }
    // Runs while the world is still alive, and leaves the recorder pointer unusable afterwards.
    ~HapticTest() override { Engine::Services::Remove<Engine::VibrationBackend>(); }

    Engine::RecordingVibration* vibration;
    Engine::World world;
};

TEST_F(HapticTest, TwoRequestsInOneFrameProduceOnePulse) {
    HapticManager::Haptic(HapticType::Success);
    HapticManager::Haptic(HapticType::Warning);
    EXPECT_EQ(vibration->Pulses(), (Pulses{PulseType::Success}));
    world.Step();
    // Warning has to be asked for again. The earlier request was dropped rather than queued, which
    // is why two pulses are recorded and not three.
    HapticManager::Haptic(HapticType::Warning);
    EXPECT_EQ(vibration->Pulses(), (Pulses{PulseType::Success, PulseType::Warning}));
}

TEST_F(HapticTest, TheLockLastsUnscaledTimeSoAPausedGameStillUnlocks) {
    world.SetTimeScale(0.0f);
    HapticManager::Haptic(HapticType::Selection);
    EXPECT_TRUE(HapticManager::IsLocked());
    // Two steps of 0.005 s add up to exactly the 0.01 s lock, so reaching the limit is enough to
    // release it. With the time scale at zero, scaled time would never get there.
    world.Step(0.005f);
    EXPECT_TRUE(HapticManager::IsLocked()) << "0.005 s is less than the 0.01 s lock";
    world.Step(0.005f);
    EXPECT_FALSE(HapticManager::IsLocked());
}

TEST(HapticOrder, CallersOnBothSidesOfTheManagersUpdateShareOnePulsePerFrame) {
    auto backend = std::make_unique<Engine::RecordingVibration>(VibrationPlatform::iOS);
    const Engine::RecordingVibration& recorded = *backend;
    Engine::Services::Set<Engine::VibrationBackend>(std::move(backend));
    Engine::World world;
    // The creation order puts one caller on each side of the manager. If the lock were released in
    // the middle of a frame, the second caller could add a pulse to a frame that already had one.
    world.CreateObject("updates before the manager").AddComponent<Buzzer>();
    world.CreateObject("HapticManager").AddComponent<HapticManager>();
    world.CreateObject("updates after the manager").AddComponent<Buzzer>();

    world.RunFor(0.1f);  // six frames
    // Two callers make two requests each in six frames, 24 in all, and only the first in each
    // frame is played. Those are all LightImpact.
    EXPECT_EQ(recorded.Pulses(), Pulses(6, PulseType::LightImpact));
    Engine::Services::Remove<Engine::VibrationBackend>();
}

TEST_F(HapticTest, NoPulseWhileAContinuousVibrationRuns) {
    HapticManager::StartContinuousHaptic(0.8f, 0.4f, 0.5f);
    HapticManager::Haptic(HapticType::HeavyImpact);
    // At 0.4 s the vibration of 0.5 s is still running, so this second request is dropped like the
    // first. The further 0.15 s takes the total to 0.55 s and past its end.
    world.RunFor(0.4f);
    HapticManager::Haptic(HapticType::HeavyImpact);
    EXPECT_TRUE(vibration->Pulses().empty());

    world.RunFor(0.15f);
    EXPECT_FALSE(HapticManager::IsContinuousHapticContinue()) << "its duration ran out";
    HapticManager::Haptic(HapticType::HeavyImpact);
    EXPECT_EQ(vibration->Pulses(), (Pulses{PulseType::HeavyImpact}));
}

TEST_F(HapticTest, OneContinuousVibrationAtATime) {
    HapticManager::StartContinuousHaptic(0.8f, 0.4f, 2.0f);
    // Ignored while the first one runs: neither the strengths nor the remaining time are replaced,
    // so the duration below is still 2 and not 9.
    HapticManager::StartContinuousHaptic(0.1f, 0.1f, 9.0f);
    ASSERT_EQ(vibration->Count(VibrationCall::Kind::StartContinuous), 1);
    const VibrationCall& start = vibration->Calls().back();
    EXPECT_FLOAT_EQ(start.intensity, 0.8f);
    EXPECT_FLOAT_EQ(start.sharpness, 0.4f);
    EXPECT_FLOAT_EQ(start.duration, 2.0f);
    EXPECT_FLOAT_EQ(HapticManager::ContinuousDurationTime(), 2.0f);

    HapticManager::StopContinuousHaptic();
    HapticManager::StopContinuousHaptic();
    EXPECT_EQ(vibration->Count(VibrationCall::Kind::Stop), 1) << "stopping asks the motor only while one runs";

    HapticManager::StartContinuousHaptic(0.3f, 0.3f, 1.0f);
    // The count covers the whole test, so 2 means the first start and this one. Stopping has to
    // clear the running state for it to be accepted.
    EXPECT_EQ(vibration->Count(VibrationCall::Kind::StartContinuous), 2);
}

TEST_F(HapticTest, TheContinuousDurationCountsDownInUnscaledTime) {
    world.SetTimeScale(0.0f);
    HapticManager::StartContinuousHaptic(1.0f, 1.0f, 1.0f);
    world.RunFor(0.5f);
    // Half of the one second is left. The tolerance allows for rounding as 30 frame times are
    // subtracted.
    EXPECT_NEAR(HapticManager::ContinuousDurationTime(), 0.5f, 1e-3f);
    world.RunFor(0.55f);
    EXPECT_FALSE(HapticManager::IsContinuousHapticContinue());
    EXPECT_EQ(vibration->Count(VibrationCall::Kind::Stop), 0) << "the motor ends it on its own";
}

TEST_F(HapticTest, SettingsOutsideTheMotorsRangeAreKeptWithinIt) {
    // The values are out of range above, below and not a number: 1.7 becomes 1, -0.2 becomes 0 and
    // the NaN duration becomes 0. Comparisons with NaN are false, so a countdown on it might never
    // be seen to finish.
    HapticManager::StartContinuousHaptic(1.7f, -0.2f, std::numeric_limits<float>::quiet_NaN());
    const VibrationCall& start = vibration->Calls().back();
    EXPECT_FLOAT_EQ(start.intensity, 1.0f);
    EXPECT_FLOAT_EQ(start.sharpness, 0.0f);
    EXPECT_FLOAT_EQ(start.duration, 0.0f);
    world.Step();
    EXPECT_FALSE(HapticManager::IsContinuousHapticContinue()) << "a broken duration must not silence every later pulse";
}

TEST_F(HapticTest, NoneAsksForNothingAndTakesNoLock) {
    HapticManager::Haptic(HapticType::None);
    EXPECT_TRUE(vibration->Pulses().empty());
    // Were the lock taken here, a real pulse later in the same frame would be lost for nothing.
    EXPECT_FALSE(HapticManager::IsLocked());
}

TEST_F(HapticTest, TheManagerSurvivesSceneLoads) {
    // The scene's builder is empty, so a manager found after the load can only be the one made by
    // the fixture.
    world.RegisterScene("Game", [](Engine::World&) {});
    world.LoadScene("Game");
    EXPECT_NE(world.FindObjectOfType<HapticManager>(), nullptr);
}

TEST_F(HapticTest, TheIosHapticsEngineIsOpenWhileTheManagerIsShown) {
    Engine::GameObject& holder = world.FindObjectOfType<HapticManager>()->GetGameObject();
    EXPECT_EQ(vibration->Count(VibrationCall::Kind::InitialiseEngine), 1);
    // Hiding the object is enough to release the engine; it does not have to be destroyed.
    holder.SetActive(false);
    EXPECT_EQ(vibration->Count(VibrationCall::Kind::ReleaseEngine), 1);
}

// Each platform plays the asked types as it can.
struct PlatformCase {
    VibrationPlatform platform;
    Pulses played;  // for Failure, then LightImpact, then Selection
};

class HapticPlatformTest : public HapticTest, public ::testing::WithParamInterface<PlatformCase> {
protected:
    // The parameter can be read this early because the framework sets it before it constructs the
    // fixture.
    HapticPlatformTest() : HapticTest(GetParam().platform) {}
};

TEST_P(HapticPlatformTest, PlaysTheAskedTypeOrWhatThePlatformOffers) {
    for (const HapticType type : {HapticType::Failure, HapticType::LightImpact, HapticType::Selection}) {
        HapticManager::Haptic(type);
        // A default frame of 1/60 s outlasts the 0.01 s lock. Without the step only the first of
        // the three types would be recorded.
        world.Step();
    }
    EXPECT_EQ(vibration->Pulses(), GetParam().played);
}

// On Android all three requests are expected as Selection, while the other two platforms play the
// types as asked.
INSTANTIATE_TEST_SUITE_P(
    Platforms, HapticPlatformTest,
    ::testing::Values(
        PlatformCase{VibrationPlatform::Android, {PulseType::Selection, PulseType::Selection, PulseType::Selection}},
        PlatformCase{VibrationPlatform::iOS, {PulseType::Failure, PulseType::LightImpact, PulseType::Selection}},
        PlatformCase{VibrationPlatform::Desktop, {PulseType::Failure, PulseType::LightImpact, PulseType::Selection}}));

TEST(HapticPlatform, OnlyIosOpensAHapticsEngine) {
    for (const VibrationPlatform platform : {VibrationPlatform::Android, VibrationPlatform::Desktop}) {
        auto backend = std::make_unique<Engine::RecordingVibration>(platform);
        // The reference is bound before the pointer is moved. The recorder itself stays where it
        // is on the heap, so its calls can still be read.
        const Engine::RecordingVibration& recorded = *backend;
        Engine::Services::Set<Engine::VibrationBackend>(std::move(backend));
        Engine::World world;
        // Disabled right away so that both the opening and the releasing side run, and neither may
        // reach the backend.
        world.CreateObject("HapticManager").AddComponent<HapticManager>().SetEnabled(false);
        EXPECT_TRUE(recorded.Calls().empty());
    }
    Engine::Services::Remove<Engine::VibrationBackend>();
}

// With no backend installed, the lock and the continuous state must still follow the requests, so
// callers see the same answers as on a device with a motor.
TEST(HapticWithoutBackend, RequestsChangeOnlyTheState) {
    Engine::World world;
    world.CreateObject("HapticManager").AddComponent<HapticManager>();
    HapticManager::Haptic(HapticType::Success);
    HapticManager::StartContinuousHaptic(1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(HapticManager::IsLocked());
    EXPECT_TRUE(HapticManager::IsContinuousHapticContinue());
    HapticManager::StopContinuousHaptic();
    EXPECT_FALSE(HapticManager::IsContinuousHapticContinue());
}

} // namespace
} // namespace Kiln::Haptic

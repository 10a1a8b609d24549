/*
 * Checks a button that squashes when pressed, shakes when clicked while switched off, and can
 * stretch in an idle loop. Presses are queued on Input at the button's screen point and take
 * effect as the world steps, so tweens and events run as in a real frame. The fixture counts the
 * button's own events, and the tests compare the transform's scale and turn after a set number of
 * frames, 60 to the second. Switching the button or hiding its object must stop running animations
 * without leaving the scale changed.
 */
#include "framework/BouncyButton.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceBuilder.h"
#include "engine/ui/Screen.h"
#include "framework/BouncyButtonSettings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Kiln::UI {
namespace {

using Engine::Vector3;

// One bouncy button on a reference-sized canvas, with counters for what it
// reports to its owner.
class BouncyButtonTest : public ::testing::Test {
protected:
    // The members declared below are already initialised when this body runs, so the world and
    // canvas can be used here and the button and overlay pointers filled in.
    BouncyButtonTest() {
        Engine::RectTransform& rect = Engine::CreateElement(world, "PlayButton", canvas.GetTransform(), {300.0f, 120.0f});
        rect.GetGameObject().AddComponent<Engine::Image>();
        button = &rect.GetGameObject().AddComponent<BouncyButton>();
        overlay = &world.CreateObject("Overlay", &rect.GetTransform());
        button->overlay = overlay;
        subscriptions[0] = button->OnClick.Subscribe([this] { ++clicks; });
        subscriptions[1] = button->OnPointerDowned.Subscribe([this] { ++downs; });
        subscriptions[2] = button->OnPointerUped.Subscribe([this] { ++ups; });
    }

    [[nodiscard]] Engine::Transform& Transform() const { return button->GetTransform(); }
    // Uses up one frame itself, so the squash is already a frame further than the count passed to
    // Frames afterwards.
    void Press() {
        input.QueuePointerDown(*input.ScreenPointOf(button->GetGameObject()));
        world.Step();
    }
    void Release() {
        // The point is looked up again at release, since the button may have changed size since
        // the press.
        input.QueuePointerUp(*input.ScreenPointOf(button->GetGameObject()));
        world.Step();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step();
    }

    // Declared first, so the capture begins before the world exists and ends after it is
    // destroyed.
    Engine::LogCapture log;
    Engine::World world;
    Engine::Input& input = world.System<Engine::Input>();
    Engine::Screen& screen = world.System<Engine::Screen>();
    Engine::Canvas& canvas = Engine::CreateCanvas(world, "Interface");
    BouncyButton* button = nullptr;
    Engine::GameObject* overlay = nullptr;
    Engine::Subscription subscriptions[3];
    int clicks = 0;
    int downs = 0;
    int ups = 0;
};

void ExpectScale(const Vector3& actual, float x, float y) {
    EXPECT_NEAR(actual.x, x, 1e-4f);
    EXPECT_NEAR(actual.y, y, 1e-4f);
}

TEST_F(BouncyButtonTest, APressSquashesTheButtonAndTheReleaseBringsItBack) {
    Press();
    Frames(12);  // 0.2 s of squash
    ExpectScale(Transform().LocalScale(), 0.95f, 0.95f);
    EXPECT_EQ(downs, 1);

    Release();
    Frames(12);
    ExpectScale(Transform().LocalScale(), 1.0f, 1.0f);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.Contains("Clicked"));
}

TEST_F(BouncyButtonTest, ASwitchedOffButtonDoesNotSquashReportsTheReleaseAndShakesOnClick) {
    // Switched off, the button treats the halves of a touch differently: the press is not
    // reported, the release is, and the click becomes a shake.
    button->SetInteractable(false);
    Press();
    Frames(6);
    ExpectScale(Transform().LocalScale(), 1.0f, 1.0f);
    EXPECT_EQ(downs, 0);

    Release();
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0);
    // The shake turns the button about while it plays and ends at rest.
    float largestTurn = 0.0f;
    // 48 frames are 0.8 s, and the shake must be over by then, because the tween is checked right
    // after the loop.
    for (int i = 0; i < 48; ++i) {
        world.Step();
        const float z = Transform().LocalEulerAngles().z;
        // A small turn the other way can read as an angle just under 360, so the shorter way round
        // is taken: 355 counts as 5.
        largestTurn = std::max(largestTurn, std::min(z, 360.0f - z));
    }
    EXPECT_GT(largestTurn, 1.0f);
    EXPECT_FALSE(Engine::Tweens::IsTweening(Engine::TweenId(button->GetGameObject())));
    EXPECT_NEAR(Transform().LocalEulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(BouncyButtonTest, TheOverlayShowsExactlyWhileTheButtonIsSwitchedOff) {
    button->SetInteractable(false);
    EXPECT_TRUE(overlay->ActiveSelf());
    button->SetInteractable(true);
    EXPECT_FALSE(overlay->ActiveSelf());
}

TEST_F(BouncyButtonTest, SwitchingTheButtonMidSquashLeavesItAtItsRestingSize) {
    Press();
    Frames(3);
    // This interrupts the squash after about 4 of its 12 frames. The frames that follow would
    // carry a tween that was still running on to 0.95.
    button->SetInteractable(false);
    Frames(12);
    ExpectScale(Transform().LocalScale(), 1.0f, 1.0f);
}

TEST_F(BouncyButtonTest, TheIdleLoopStretchesAlongTheCurvesAndComesBack) {
    // Width goes from 1 to 1.2 and height from 1 to 0.8, each phase lasting half a second, or 30
    // frames.
    button->duration = 0.5f;
    button->strech = 1.2f;
    button->bump = 0.8f;
    button->playAnimOnEnable = true;
    world.Step();
    button->SetInteractable(true);
    // Stops the test here, as the scales checked below mean nothing without a running loop.
    ASSERT_TRUE(button->IsIdling());

    const BouncyButtonSettings& settings = ButtonSettings();
    // Started at t = 0, the loop sets frame n's scale for t = n steps.
    Frames(15);
    // Frame 15 is 0.25 s, halfway through the stretch, so both curves are read at 0.5. Clamping
    // keeps the scale between rest and the factor even where a curve overshoots.
    ExpectScale(Transform().LocalScale(), 1.0f + 0.2f * std::clamp(settings.StrechCurve.Evaluate(0.5f), 0.0f, 1.0f),
                1.0f - 0.2f * std::clamp(settings.BumpCurve.Evaluate(0.5f), 0.0f, 1.0f));

    // The stretch peaks at the factors after half a second, and the return
    // phase, starting in the frame the stretch ends, brings the button back
    // to rest in the same time again (61 frames from the start).
    float widest = 0.0f;
    // Starts above any height the loop reaches, so the first frame replaces it.
    float flattest = 2.0f;
    for (int i = 0; i < 30; ++i) {
        world.Step();
        widest = std::max(widest, Transform().LocalScale().x);
        flattest = std::min(flattest, Transform().LocalScale().y);
    }
    EXPECT_NEAR(widest, 1.2f, 2e-3f);
    EXPECT_NEAR(flattest, 0.8f, 2e-3f);
    // This is frame 45, halfway through the return, so the button must still be wider than at
    // rest.
    EXPECT_GT(Transform().LocalScale().x, 1.0f);
    Frames(16);
    EXPECT_NEAR(Transform().LocalScale().x, 1.0f, 3e-3f);
    EXPECT_NEAR(Transform().LocalScale().y, 1.0f, 3e-3f);
    EXPECT_TRUE(button->IsIdling());
}

TEST_F(BouncyButtonTest, WithNeutralFactorsTheIdleLoopLeavesTheScaleAlone) {
    button->playAnimOnEnable = true;
    button->SetInteractable(true);
    // 90 frames are 1.5 s, longer than one stretch and return at the half-second duration used
    // above would take.
    for (int i = 0; i < 90; ++i) {
        world.Step();
        ExpectScale(Transform().LocalScale(), 1.0f, 1.0f);
    }
    EXPECT_TRUE(button->IsIdling());
}

TEST_F(BouncyButtonTest, HidingStopsTheIdleLoopAndShowingStartsItAgainFromRest) {
    button->strech = 1.3f;
    button->playAnimOnEnable = true;
    button->StartBouncyAnimation();
    // Ten frames leave the button partly stretched. Showing it again must start from a scale of 1
    // at once, with no frame stepped before the check, or each hiding would leave it a little
    // larger.
    Frames(10);
    button->GetGameObject().SetActive(false);
    EXPECT_FALSE(button->IsIdling());

    button->GetGameObject().SetActive(true);
    EXPECT_TRUE(button->IsIdling());
    ExpectScale(Transform().LocalScale(), 1.0f, 1.0f);
}

TEST_F(BouncyButtonTest, SwitchingOffStopsTheIdleLoop) {
    button->playAnimOnEnable = true;
    button->StartBouncyAnimation();
    // No frame is stepped afterwards, so the loop has to stop within the call.
    button->SetInteractable(false);
    EXPECT_FALSE(button->IsIdling());
}

TEST_F(BouncyButtonTest, AHiddenButtonDoesNotStartIdling) {
    button->GetGameObject().SetActive(false);
    // On an inactive object the call must do nothing; otherwise the loop would count as running
    // while hidden.
    button->StartBouncyAnimation();
    EXPECT_FALSE(button->IsIdling());
}

TEST_F(BouncyButtonTest, TouchesOnASeparateTargetImageDriveTheButton) {
    Engine::RectTransform& target = Engine::CreateElement(world, "Hit", canvas.GetTransform(), {200.0f, 200.0f});
    // The target covers 700 to 500 units below the centre and the button only 60 either way, so
    // the tap cannot land on the button itself.
    target.SetAnchoredPosition({0.0f, -600.0f});
    target.GetGameObject().AddComponent<Engine::Image>();
    button->SetTargetImage(target.GetGameObject());

    input.TapObject(target.GetGameObject());
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace Kiln::UI

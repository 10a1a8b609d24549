/*
 * Checks three spinner variants that lock a target, a bouncy button, a plain button or a clickable
 * item, until a rewarded video is available. Build hangs a hidden spinner under its target, Show
 * activates it, and from then on the spinner turns and checks once per second. Rig hides the
 * differences between the variants, so most tests run the same steps over all three by name.
 */
#include "ads/Spinner.h"

#include "PacingTestSupport.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/Button.h"
#include "framework/BouncyButton.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// A room item as a spinner sees it.
class FakeItem final : public Engine::Component, public IClickableItem {
public:
    void SetCanClickable(bool value) override { canClickable = value; }
    // Starts unlocked, so a locked item in a test is the spinner's doing.
    bool canClickable = true;
};

// One spinner variant on its target, with a way to read the target's lock.
struct Rig {
    RewardedVideoSpinner* spinner = nullptr;
    Engine::GameObject* icon = nullptr;
    // The lambda holds a plain pointer to the target's component, so it may be called only while
    // the fixture's world keeps that object.
    std::function<bool()> unlocked;
};

class SpinnerTest : public AdsTest::PacingTest {
protected:
    // Builds the spinner of the given variant, hidden until shown.
    Rig Build(const std::string& variant) {
        Engine::GameObject& target = world.CreateObject(variant + " target");
        Engine::GameObject& icon = world.CreateObject("adsIcon", &target.GetTransform());
        Engine::GameObject& object = world.CreateObject(variant, &target.GetTransform());
        // Switched off before the spinner is added, because its target and icon are assigned
        // afterwards; an active object could begin its work without them.
        object.SetActive(false);
        Rig rig;
        rig.icon = &icon;
        if (variant == "Spinner") {
            auto* button = &target.AddComponent<Kiln::UI::BouncyButton>();
            auto& spinner = object.AddComponent<Spinner>();
            spinner.targetBtn = button;
            rig.spinner = &spinner;
            rig.unlocked = [button] { return button->Interactable(); };
        } else if (variant == "NormalButtonSpinner") {
            auto* button = &target.AddComponent<Engine::Button>();
            auto& spinner = object.AddComponent<NormalButtonSpinner>();
            spinner.targetBtn = button;
            rig.spinner = &spinner;
            rig.unlocked = [button] { return button->Interactable(); };
        } else {
            // Any other name lands here, so a misspelt variant would build a NoButtonSpinner
            // without complaint.
            auto* item = &target.AddComponent<FakeItem>();
            auto& spinner = object.AddComponent<NoButtonSpinner>();
            spinner.targetItem = item;
            rig.spinner = &spinner;
            rig.unlocked = [item] { return item->canClickable; };
        }
        rig.spinner->adsIcon = &icon;
        return rig;
    }
    static void Show(const Rig& rig) { rig.spinner->GetGameObject().SetActive(true); }
    [[nodiscard]] static bool Spinning(const Rig& rig) { return Engine::Tweens::IsTweening(*rig.spinner); }

    const std::vector<std::string> variants{"Spinner", "NormalButtonSpinner", "NoButtonSpinner"};
};

TEST_F(SpinnerTest, WithAVideoAlreadyAvailableTheFirstCheckUnlocksTheTargetAndHidesTheSpinner) {
    MakeAdManager();
    ads->videoAvailable = true;
    for (const std::string& variant : variants) {
        const Rig rig = Build(variant);
        Show(rig);
        // One frame is enough, because the first check comes on showing and not a second later.
        Frame();
        EXPECT_TRUE(rig.unlocked()) << variant;
        EXPECT_TRUE(rig.icon->ActiveSelf()) << variant;
        EXPECT_FALSE(rig.spinner->GetGameObject().ActiveSelf()) << variant;
        EXPECT_FALSE(Spinning(rig)) << variant;
    }
}

TEST_F(SpinnerTest, TheTargetStaysLockedAndTheSpinnerTurnsUntilAVideoIsAvailable) {
    MakeAdManager();
    for (const std::string& variant : variants) {
        // The previous pass left a video available, so the flag is reset before the next variant
        // is shown.
        ads->videoAvailable = false;
        const Rig rig = Build(variant);
        Show(rig);
        // A turn takes 3 s, so 2.5 s give 2.5 / 3 * 360 = 300 degrees.
        Play(2.5);
        EXPECT_FALSE(rig.unlocked()) << variant;
        EXPECT_FALSE(rig.icon->ActiveSelf()) << variant;
        EXPECT_TRUE(Spinning(rig)) << variant;
        EXPECT_NEAR(rig.spinner->GetTransform().LocalEulerAngles().z, 300.0f, 2.0f) << variant << ": 360 degrees in 3 s";

        ads->videoAvailable = true;
        // Checks fall on whole seconds after showing. At 2.9 s the last one, at 2 s, still found
        // no video; by 3.6 s the one at 3 s has found it.
        Play(0.4);
        EXPECT_FALSE(rig.unlocked()) << variant << ": checked once per second";
        Play(0.7);
        EXPECT_TRUE(rig.unlocked()) << variant;
        EXPECT_FALSE(rig.spinner->GetGameObject().ActiveSelf()) << variant;
    }
}

// No manager is made here. The target must not stay locked when nobody could ever unlock it, yet
// the spinner object remains active, unlike when a video is found.
TEST_F(SpinnerTest, WithoutAnAdManagerTheTargetIsUnlockedAndTheSpinnerStays) {
    for (const std::string& variant : variants) {
        const Rig rig = Build(variant);
        Show(rig);
        Play(2.0);
        EXPECT_TRUE(rig.unlocked()) << variant;
        EXPECT_TRUE(rig.icon->ActiveSelf()) << variant;
        EXPECT_TRUE(rig.spinner->GetGameObject().ActiveSelf()) << variant;
    }
}

TEST_F(SpinnerTest, HidingStopsTheSpinAndTheCheckAndShowingAgainStartsOver) {
    MakeAdManager();
    const Rig rig = Build("Spinner");
    Show(rig);
    Play(1.0);
    rig.spinner->GetGameObject().SetActive(false);
    EXPECT_FALSE(Spinning(rig));
    ads->videoAvailable = true;
    // 3 s would cover several checks, so a check that outlived the hiding would unlock the target
    // here.
    Play(3.0);
    EXPECT_FALSE(rig.unlocked()) << "a hidden spinner checks nothing";

    Show(rig);
    Frame();
    EXPECT_TRUE(rig.unlocked());
}

TEST_F(SpinnerTest, ManualTriggerLocksTheTargetAndRestartsTheSpinFromRest) {
    MakeAdManager();
    const Rig rig = Build("NormalButtonSpinner");
    Show(rig);
    Play(1.5);
    // 1.5 s have turned the spinner by 180 degrees, and the trigger must put it back to 0 at once.
    // After another 0.75 s it stands at 90; continuing the old spin would give 270.
    rig.spinner->ManualTrigger();
    EXPECT_FALSE(rig.unlocked());
    EXPECT_NEAR(rig.spinner->GetTransform().LocalEulerAngles().z, 0.0f, 1e-3f);
    Play(0.75);
    EXPECT_NEAR(rig.spinner->GetTransform().LocalEulerAngles().z, 90.0f, 2.0f);
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 1u) << "the old spin is gone";
}

} // namespace

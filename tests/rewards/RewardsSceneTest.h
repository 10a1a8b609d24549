#pragma once

#include "tests/economy/RewardedTestSupport.h"
#include "tests/puzzle/flow/GameSceneTest.h"

#include "ads/RewardedChoice.h"
#include "engine/input/Input.h"
#include "framework/BouncyButton.h"

#include <string>

namespace Main::Scripts::GamePlay::Testing {

// A level that allows `moves` moves and is not solved by swapping its top
// cards back and forth.
inline LevelData RewardsLevel(int moves) {
    LevelData level = MakeLevel({{{{0, 0}}, {{1, 1}}, {{0, 2}}}, {{{1, 0}}, {{0, 1}}, {{1, 2}}}});
    level.maxStarCount = moves;
    level.threeStarCount = moves;
    level.twoStarCount = moves;
    level.oneStarCount = 0;
    return level;
}

// The game scene with the ad manager on a scripted ad service, and helpers
// to wait for a panel's buttons and press them as a player would.
class RewardsSceneTest : public GameSceneTest {
protected:
    // Steps until the button shows at its full size and takes presses; false after `seconds`.
    bool WaitForButton(const Kiln::UI::BouncyButton& button, float seconds = 8.0f) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (button.GetGameObject().ActiveInHierarchy() && button.Interactable() &&
                button.GetTransform().LossyScale().x > 0.99f) {
                return true;
            }
            world.Step();
        }
        return false;
    }
    // Waits for the button, then taps it.
    void Press(const Kiln::UI::BouncyButton& button) {
        ASSERT_TRUE(WaitForButton(button)) << button.GetGameObject().Name() << " never became pressable";
        ASSERT_TRUE(world.System<Engine::Input>().TapObject(button.GetGameObject()));
        Frames(3);
    }

    // The spinner on a video button: shown and turning while no video can be offered.
    [[nodiscard]] static const Engine::GameObject* SpinnerOf(const Kiln::UI::BouncyButton& button) {
        const Engine::Transform* spinner = button.GetTransform().Find("Spinner");
        return spinner != nullptr ? &spinner->GetGameObject() : nullptr;
    }
    [[nodiscard]] bool Turning(const Engine::GameObject& spinner) {
        const float before = spinner.GetTransform().LocalEulerAngles().z;
        world.RunFor(0.3f);
        return spinner.ActiveInHierarchy() && spinner.GetTransform().LocalEulerAngles().z != before;
    }
    // Counts the rewarded results the ad manager raises from now on.
    void CountResults() {
        counted = ads.manager->OnRewardedAdResultCallback.Subscribe([this](RWCallback, const std::string&, bool) { ++results; });
    }
    // With no video loaded, a tap on the shown video button asks for nothing
    // (no result, no video) while its spinner turns.
    void ExpectTheTapToWaitForAVideo(const Kiln::UI::BouncyButton& button) {
        CountResults();
        ASSERT_TRUE(button.GetGameObject().ActiveInHierarchy());
        ASSERT_TRUE(world.System<Engine::Input>().TapObject(button.GetGameObject()));
        Frames(3);
        EXPECT_EQ(results, 0);
        EXPECT_EQ(ads.service->VideoShows(), 0);
        const Engine::GameObject* spinner = SpinnerOf(button);
        ASSERT_NE(spinner, nullptr);
        EXPECT_TRUE(Turning(*spinner));
    }

    EconomyTest::RewardedAds ads{world};
    int results = 0;
    Engine::Subscription counted;
};

} // namespace Main::Scripts::GamePlay::Testing

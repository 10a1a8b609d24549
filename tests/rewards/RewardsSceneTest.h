#pragma once

#include "tests/economy/RewardedTestSupport.h"
#include "tests/puzzle/flow/GameSceneTest.h"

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

    EconomyTest::RewardedAds ads{world};
};

} // namespace Main::Scripts::GamePlay::Testing

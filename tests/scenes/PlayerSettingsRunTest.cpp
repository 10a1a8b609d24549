// The settings panel in the running game: what a player switches holds at
// once, on every card, and after the game is started again.

#include "tests/scenes/GameRunTest.h"
#include "tests/support/TempFolder.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/MeshRenderer.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "framework/BouncyButton.h"
#include "framework/SettingsPanel.h"
#include "puzzle/Card.h"
#include "puzzle/GameStates.h"
#include "puzzle/InGameUI.h"
#include "puzzle/SkipButton.h"
#include "scenes/Scenes.h"
#include "shell/ItemPrefKeys.h"
#include "shell/PlayerPrefKeys.h"
#include "shell/PlayerSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Huedeck {
namespace {

using Kiln::Settings::PlayerSetting;
using Kiln::Settings::PlayerSettings;
using Main::Scripts::GamePlay::Card;

// Taps the settings panel's switches and reads the outcome back from the stored settings, the card
// materials and the panel's labels. The base fixture holds the taps and the mark checks; one
// derived fixture repeats the mark test with the bonus level ready or not, the other plays a level
// to its end and samples its motion at each step. All of them work on the shared `game`, so a
// launch comes first, then the saved values the level should start with, then OpenGame.
class PlayerSettingsRunTest : public Testing::GameRunTest {
protected:
    // A finger's press and release on the named object, and a moment after.
    void Tap(const std::string& name) {
        // A failed ASSERT leaves only this helper, so the calling test runs on after reporting it.
        Engine::GameObject* target = World().FindObject(name);
        ASSERT_NE(target, nullptr) << name;
        Engine::Input& input = World().System<Engine::Input>();
        const auto point = input.ScreenPointOf(*target);
        ASSERT_TRUE(point.has_value()) << name;
        // Press and release go into separate frames, and the 20 frames after them give the panel
        // time to react before the next tap or check.
        input.QueuePointerDown(*point);
        Frames(1);
        input.QueuePointerUp(*point);
        Frames(20);
    }
    // The mark every card of the level shows: its hue step, or a negative value for none.
    [[nodiscard]] std::vector<std::pair<float, int>> MarksAndSteps() const {
        std::vector<std::pair<float, int>> seen;
        for (const Card* card : game->World().FindObjectsOfType<Card>()) {
            const Engine::MeshRenderer* face = card->renderer.Get();
            // Cards without a face or without colour data are left out, so the list can be shorter
            // than the number of cards.
            if (face == nullptr || card->colorDataList.colorData.empty()) continue;
            // The fallback of -1 makes a material that lacks the value read as showing no mark.
            // Only the first colour entry gives the expected step.
            seen.emplace_back(face->GetMaterial().GetFloat("_StepMark", -1.0f), card->colorDataList.colorData.front().colorHue);
        }
        return seen;
    }
    void ExpectMarks(bool shown) const {
        const auto seen = MarksAndSteps();
        // Without this check a level with no usable cards would pass, as the loop would compare
        // nothing.
        ASSERT_FALSE(seen.empty());
        for (const auto& [mark, step] : seen) {
            if (shown) {
                EXPECT_FLOAT_EQ(mark, static_cast<float>(step));
            } else {
                // Any negative value counts as hidden, because 0 is itself a step that can be
                // shown.
                EXPECT_LT(mark, 0.0f);
            }
        }
    }
    [[nodiscard]] std::string StateShown(const char* switchName) const {
        // None of the pointers on this path is checked: the switch, its "State" child and the Text
        // must exist.
        return game->World().FindObject(switchName)->GetTransform().Find("State")->GetGameObject().GetComponent<Engine::Text>()->GetText();
    }
};

TEST_F(PlayerSettingsRunTest, WhatThePlayerSwitchesSurvivesARestart) {
    const TestSupport::TempFolder folder;
    // Both launches use the same data directory, which is how the second game finds what the first
    // one saved.
    const auto launchWithSave = [&] {
        GameOptions options;
        options.dataDirectory = folder.path.string();
        options.remoteConfigFile = remoteFile.string();
        options.headless = true;
        game = std::make_unique<HuedeckGame>(options);
    };
    launchWithSave();
    OpenGame();
    Tap("SettingsButton");
    Tap("StepMarksSwitch");
    Tap("ReducedMotionSwitch");
    Tap("SoundSwitch");
    Tap("SettingsClose");
    // The first game must be gone before the second starts: assigning to `game` alone would build
    // the new one while the old one still had the folder in use.
    game.reset();

    launchWithSave();
    OpenGame();
    EXPECT_TRUE(PlayerSettings::IsOn(PlayerSetting::StepMarks));
    EXPECT_TRUE(PlayerSettings::IsOn(PlayerSetting::ReducedMotion));
    EXPECT_FALSE(PlayerSettings::IsOn(PlayerSetting::Sound));
    // Haptics was never tapped, so it shows that the other switches left it alone.
    EXPECT_TRUE(PlayerSettings::IsOn(PlayerSetting::Haptics));
    // The cards were built showing their steps.
    ExpectMarks(true);
    Tap("SettingsButton");
    EXPECT_EQ(StateShown("StepMarksSwitch"), "ON");
    EXPECT_EQ(StateShown("ReducedMotionSwitch"), "ON");
    EXPECT_EQ(StateShown("SoundSwitch"), "OFF");
    EXPECT_EQ(StateShown("HapticsSwitch"), "ON");
}

// The bool parameter says whether the bonus level is ready.
class StepMarksRunTest : public PlayerSettingsRunTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StepMarksRunTest, EveryCardShowsItsStepWhileTheSwitchIsOnAndNoneOnceItIsOff) {
    Launch();
    // The bonus level's themed cards too.
    ProgressionMap::ItemPrefKeys::SetBonusLevelReady(GetParam());
    // The bonus flag is set after the launch and before this call, so the level is chosen with it
    // in place.
    OpenGame();
    ExpectMarks(false);
    Tap("SettingsButton");
    Tap("StepMarksSwitch");
    ExpectMarks(true);
    Tap("StepMarksSwitch");
    ExpectMarks(false);
}

INSTANTIATE_TEST_SUITE_P(RegularAndBonus, StepMarksRunTest, ::testing::Bool());

// Over the first seconds of a level and its win: whether the skip key shook,
// a power-up idled and the confetti flew.
struct MotionSeen {
    bool skipShook = false;
    bool powerUpIdled = false;
    bool confettiFlew = false;
};

class ReducedMotionRunTest : public PlayerSettingsRunTest {
protected:
    // Plays level 2 until a first result or for 60 s of game time, and remembers every motion seen
    // on the way. The flags only ever turn true, so a motion that lasts a few steps is not lost.
    MotionSeen PlayLevelTwo(bool reduced) {
        Launch();
        Main::Scripts::PlayerPrefKeys::SetCurrentLevel(2);
        // Saved before the level opens, so the setting holds from its first frame.
        Main::Scripts::PlayerPrefKeys::SetReducedMotion(reduced ? 1 : 0);
        OpenGame();
        Tap("FullscreenTapToStart");
        MotionSeen seen;
        const auto* skip = World().FindObjectOfType<Main::Scripts::UserInterface::SkipButton>();
        Sim::AutoPlayer player(World(), Sim::MoveStrategy::Hint, 3);
        const double end = World().Time().time + 60.0;
        // The checks follow the step and the Tick in each round, so the round that brings the
        // result is still sampled. With a start at 10 s, the moves begin after 16 s and the loop
        // gives up at 70 s.
        while (player.Results().empty() && World().Time().time < end) {
            World().Step(Engine::FixedStep);
            // The player waits 6 s before the first move, so the skip key has its time to shake.
            if (World().Time().time > end - 54.0) player.Tick();
            if (skip != nullptr && skip->btn) {
                const float turn = skip->btn->GetTransform().LocalEulerAngles().z;
                // The remainder folds the angle around zero: 359 degrees becomes -1 and counts as
                // a shake, while 359.8 becomes -0.2 and does not.
                seen.skipShook = seen.skipShook || std::fabs(std::remainder(turn, 360.0f)) > 0.5f;
            }
            for (const auto* button : World().FindObjectsOfType<Kiln::UI::BouncyButton>()) {
                seen.powerUpIdled = seen.powerUpIdled || button->IsIdling();
            }
            for (const auto* effect : World().FindObjectsOfType<Engine::ParticleEffect>()) {
                if (effect->GetGameObject().Name() == "Confetti") seen.confettiFlew = seen.confettiFlew || effect->IsPlaying();
            }
        }
        // An EXPECT, since ASSERT cannot be used in a function that returns a value. Without a
        // result, missing confetti would prove nothing.
        EXPECT_FALSE(player.Results().empty()) << "the level was not won";
        return seen;
    }
};

TEST_F(ReducedMotionRunTest, NoShakeIdlePulseOrConfettiWithReducedMotion) {
    const MotionSeen calm = PlayLevelTwo(true);
    EXPECT_FALSE(calm.skipShook);
    EXPECT_FALSE(calm.powerUpIdled);
    EXPECT_FALSE(calm.confettiFlew);
}

// The counterpart of the calm run: it proves that the same sampling does catch all three motions
// when they happen.
TEST_F(ReducedMotionRunTest, WithoutItTheSkipShakesThePowerUpsIdleAndConfettiFlies) {
    const MotionSeen lively = PlayLevelTwo(false);
    EXPECT_TRUE(lively.skipShook);
    EXPECT_TRUE(lively.powerUpIdled);
    EXPECT_TRUE(lively.confettiFlew);
}

} // namespace
} // namespace Huedeck

#pragma once

#include "ads/RWCallback.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/Button.h"

class RewardedChoice;

namespace Main::Scripts::GamePlay {
class DecksController;
class HintHelper;
} // namespace Main::Scripts::GamePlay
namespace Main::Scripts::Managers {
class GameStates;
class InputManager;
} // namespace Main::Scripts::Managers
namespace Kiln::UI::InGame {
class InGameUI;
}

namespace Main::Scripts::UserInterface {

// The game screen's skip: it finishes the level at once, for a rewarded
// video ("skipped_level") in regular levels and for nothing in bonus
// levels, where the scene builds it as the free skip. The button appears
// when the level starts and hides when input stops for good. A skip waits
// until the board is at rest (no swap, undo or deck closing still showing)
// before it solves the level, so it is never applied halfway.
class SkipButton final : public Engine::Component {
public:
    // Wired by the scene: the input that solves the level, the board it
    // waits for, the hint it puts away, the level flow it reports the skip
    // to, and the game screen whose level start shows it.
    Engine::Ref<Managers::InputManager> input;
    Engine::Ref<GamePlay::DecksController> decks;
    Engine::Ref<GamePlay::HintHelper> hint;
    Engine::Ref<Managers::GameStates> states;
    Engine::Ref<Kiln::UI::InGame::InGameUI> screen;
    Engine::Ref<Engine::Button> btn;
    // The rewarded offer on btn ("skipped_level"): its request, its
    // availability spinner and its lock; none on the free skip.
    Engine::Ref<RewardedChoice> rewardedChoice;
    // Decorations shown and hidden with the button.
    Engine::Ref<Engine::GameObject> bar1;
    Engine::Ref<Engine::GameObject> bar2;

    // Shows or hides the button with its decorations; on level 1 it stays hidden.
    void SetButton(bool value);
    // Makes the button pressable again.
    void OpenButton();
    // A skip has been granted and waits for the cards to land, or is done.
    [[nodiscard]] bool IsSkipping() const noexcept { return skipping; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnPressed();
    void VideoResult(RWCallback result);
    void Skip();
    Engine::Routine SkipWhenSettled();

    // An endless attention shake, kept and paused while hidden.
    Engine::Sequence shake;
    Engine::Subscription pressed;
    Engine::Subscription rewardedResult;
    Engine::Subscription levelStarted;
    Engine::Subscription inputStopped;
    bool skipping = false;
};

} // namespace Main::Scripts::UserInterface

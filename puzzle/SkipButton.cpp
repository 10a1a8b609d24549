#include "puzzle/SkipButton.h"

#include "ads/AnalyticsManager.h"
#include "ads/RewardedChoice.h"
#include "engine/tweens/Tweens.h"
#include "puzzle/DecksController.h"
#include "puzzle/GameStates.h"
#include "puzzle/HintHelper.h"
#include "puzzle/InGameUI.h"
#include "puzzle/InputManager.h"
#include "shell/ItemPrefKeys.h"
#include "shell/PlayerPrefKeys.h"
#include "shell/PlayerSettings.h"

#include <stdexcept>
#include <string>

namespace Main::Scripts::UserInterface {

namespace {
bool BonusLevel() { return ProgressionMap::ItemPrefKeys::BonusLevelReady(); }
} // namespace

void SkipButton::SetButton(bool value) {
    // The first level teaches the game; skipping it would skip the lesson.
    const bool shown = value && PlayerPrefKeys::CurrentLevel() != 1;
    if (Engine::Button* button = btn.Get()) button->GetGameObject().SetActive(shown);
    if (Engine::GameObject* bar = bar1.Get()) bar->SetActive(shown);
    if (Engine::GameObject* bar = bar2.Get()) bar->SetActive(shown);
}

void SkipButton::OpenButton() {
    if (Engine::Button* button = btn.Get()) button->SetInteractable(true);
}

void SkipButton::Awake() {
    Engine::Button* button = btn.Get();
    if (button == nullptr) return;
    shake = Engine::Tweens::Sequence();
    shake.Append(Engine::Tweens::ShakeRotation(button->GetTransform(), 2.0f, 12.0f, 3, 90.0f, true).SetDelay(3.0f))
        .SetLoops(-1)
        .SetAutoKill(false)
        .SetTarget(button->GetGameObject());
    shake.Pause();
}

void SkipButton::OnEnable() {
    // The attention shake is motion a player may have asked to be spared.
    if (Kiln::Settings::PlayerSettings::MotionReduced()) {
        shake.Pause();
        return;
    }
    shake.Restart();
}

void SkipButton::OnDisable() { shake.Pause(); }

void SkipButton::Start() {
    SetButton(false);
    if (Kiln::UI::InGame::InGameUI* shown = screen.Get()) {
        levelStarted = shown->OnLevelStart.Subscribe([this] { SetButton(true); });
    }
    // The level end and the skip itself stop input for good.
    if (Managers::InputManager* taps = input.Get()) {
        inputStopped = taps->OnSwitchedInput.Subscribe([this] { SetButton(false); });
    }
    if (Engine::Button* button = btn.Get()) pressed = button->OnClick.Subscribe([this] { OnPressed(); });
    if (RewardedChoice* choice = rewardedChoice.Get()) {
        rewardedResult = choice->OnResult.Subscribe([this](RWCallback result) { VideoResult(result); });
    }
}

void SkipButton::OnPressed() {
    if (skipping) return;
    RewardedChoice* choice = rewardedChoice.Get();
    if (BonusLevel() || choice == nullptr) {
        if (Engine::Button* button = btn.Get()) button->SetInteractable(false);
        Skip();
        return;
    }
    // The choice locks the button while its video is asked for; with no video yet nothing happens.
    choice->Request();
}

void SkipButton::VideoResult(RWCallback result) {
    switch (result) {
    case RWCallback::Fail:
        // The choice has opened again; its spinner lets the button take presses once a video is there.
        return;
    case RWCallback::Success:
        Skip();
        return;
    }
    throw std::out_of_range("rewarded result out of range: " + std::to_string(static_cast<int>(result)));
}

void SkipButton::Skip() {
    if (skipping) return;
    skipping = true;
    StartRoutine(SkipWhenSettled());
}

// Solving the decks under a card that is still flying, or a deck still
// closing, would leave them where their show ends, not where they belong.
Engine::Routine SkipButton::SkipWhenSettled() {
    co_await Engine::WaitWhile([board = decks, taps = input] {
        return (board && !board->IsAtRest()) || (taps && taps->isSwitching);
    });
    if (GamePlay::HintHelper* shown = hint.Get()) shown->HideHint();
    if (Managers::InputManager* taps = input.Get()) taps->OnLevelSkipped();
    Kiln::Analytics::AnalyticsManager::LogSkipLevel();
    if (Managers::GameStates* flow = states.Get()) flow->SuccessGame(true);
}

} // namespace Main::Scripts::UserInterface

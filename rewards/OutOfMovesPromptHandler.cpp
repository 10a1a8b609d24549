#include "rewards/OutOfMovesPromptHandler.h"

#include "ads/AnalyticsManager.h"
#include "ads/LevelManager.h"
#include "ads/RewardedChoice.h"
#include "ads/UserJourneyReporter.h"
#include "engine/core/GameObject.h"
#include "engine/tweens/Tweens.h"
#include "framework/BouncyButton.h"
#include "puzzle/CommandInvoker.h"
#include "puzzle/InputManager.h"
#include "shell/BetterWaitForSeconds.h"
#include "shell/GameManager.h"
#include "shell/RemoteConfigsManager.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace Main::Scripts::UserInterface {

namespace {
using Kiln::Utilities::BetterWaitForSeconds;
using Commands::CommandInvoker;
} // namespace

void OutOfMovesPromptHandler::Awake() {
    if (auto* button = retryBtn.Get()) retryClicked = button->OnClick.Subscribe([this] { OnRetryClick(); });
    if (auto* button = claimBtn.Get()) claimClicked = button->OnClick.Subscribe([this] { OnClaimClick(); });
    if (RewardedChoice* choice = rewardedChoice.Get()) {
        rewardedResult = choice->OnResult.Subscribe([this](RWCallback result) { GiveRewarded(result); });
    }
}


void OutOfMovesPromptHandler::OpenPanel() {
    GetGameObject().SetActive(true);
    alreadyClicked = false;
    retryDelayOver = false;
    if (Kiln::UI::BouncyButton* button = retryBtn.Get()) {
        button->GetGameObject().SetActive(false);
        button->SetInteractable(false);
    }
    // Every opening offers the moves afresh.
    if (RewardedChoice* choice = rewardedChoice.Get()) choice->Release();
    retryReveal.Stop();
    retryReveal = StartRoutine(RevealRetryAfterDelay());
    GetTransform().SetLocalScale(Engine::Vector3::Zero());
    Engine::Tweens::Scale(GetTransform(), 1.0f, 0.5f);
    SetAmountText();
    Kiln::Analytics::AnalyticsManager::LogExtraStarsOffered();
    cardSwitchRoutine.Stop();
    cardSwitchRoutine = StartRoutine(AnimateCards());
}

void OutOfMovesPromptHandler::SetAmountText() {
    const CommandInvoker* moves = invoker.Get();
    offerCount = std::min(moves != nullptr ? moves->MoveCount() : 0, MaxOffer);
    const std::string count = std::to_string(offerCount);
    if (Engine::Text* text = amountText.Get()) text->SetText("GET " + count + " EXTRA MOVES!");
    if (Engine::Text* text = littleAmountText.Get()) text->SetText("+" + count);
}

Engine::Routine OutOfMovesPromptHandler::RevealRetryAfterDelay() {
    co_await BetterWaitForSeconds::Wait(RemoteConfigsManager::Values().LoseItButtonAppearingDelay);
    retryDelayOver = true;
    if (!alreadyClicked) ShowRetryButton();
}

void OutOfMovesPromptHandler::ShowRetryButton() {
    Kiln::UI::BouncyButton* button = retryBtn.Get();
    if (button == nullptr) return;
    button->GetGameObject().SetActive(true);
    button->SetInteractable(true);
}

void OutOfMovesPromptHandler::OnClaimClick() {
    if (alreadyClicked) return;
    alreadyClicked = true;
    RewardedChoice* choice = rewardedChoice.Get();
    if (choice == nullptr) {
        if (Kiln::UI::BouncyButton* button = claimBtn.Get()) button->SetInteractable(false);
        return;
    }
    // No video to show yet: nothing was asked, and the offer still stands.
    if (!choice->Request() && !choice->AlreadyClicked()) alreadyClicked = false;
}

void OutOfMovesPromptHandler::GiveRewarded(RWCallback result) {
    switch (result) {
    case RWCallback::Fail:
        // The choice has opened again; its spinner lets the button take presses once a video is there.
        alreadyClicked = false;
        // A video that came too late for the give-up button's turn must not strand the player.
        if (retryDelayOver) ShowRetryButton();
        return;
    case RWCallback::Success:
        if (CommandInvoker* moves = invoker.Get()) moves->RemoveCommands(offerCount);
        cardSwitchRoutine.Stop();
        alreadyClicked = false;
        GetGameObject().SetActive(false);
        if (Managers::InputManager* taps = input.Get()) taps->SetCanHaveInput(true);
        Kiln::Analytics::AnalyticsManager::LogExtraMoveClaimed();
        return;
    }
    throw std::out_of_range("rewarded result out of range: " + std::to_string(static_cast<int>(result)));
}

void OutOfMovesPromptHandler::OnRetryClick() {
    if (alreadyClicked) return;
    if (Kiln::UI::BouncyButton* button = retryBtn.Get()) button->SetInteractable(false);
    alreadyClicked = true;
    Kiln::Analytics::AnalyticsManager::LogExtraMoveRejected();
    Kiln::SceneManagement::LevelManager::InitLevelFail(std::nullopt);
    UserJourneyReporter::TryShownInter();
    // CurrentLevel has not advanced, so the same level starts again.
    if (auto* manager = Kiln::SceneManagement::GameManager::Instance()) manager->LoadGamePlayScene();
}

Engine::Routine OutOfMovesPromptHandler::AnimateCards() {
    if (Engine::GameObject* rays = sunBurst.Get()) {
        Engine::Transform& turning = rays->GetTransform();
        Engine::Tweens::Kill(Engine::TweenId(*rays));
        const Engine::Vector3 euler = turning.LocalEulerAngles();
        Engine::Tweens::LocalRotate(turning, {euler.x, euler.y, euler.z + 180.0f}, 2.0f, Engine::RotateMode::FastBeyond360)
            .SetEase(Engine::Ease::Linear)
            .SetLoops(-1, Engine::LoopType::Incremental);
    }
    while (card1 && card2) {
        co_await SwapCards(1.0f, 0.6f, card1, card2);
        co_await BetterWaitForSeconds::Wait(1.0f);
        co_await SwapCards(-1.0f, 0.7f, card2, card1);
        co_await BetterWaitForSeconds::Wait(1.0f);
    }
}

Engine::Routine OutOfMovesPromptHandler::SwapCards(float bend, float afterMove, Engine::Ref<Engine::GameObject> front,
                                                   Engine::Ref<Engine::GameObject> back) {
    if (!card1 || !card2) co_return;
    Engine::Transform& one = card1->GetTransform();
    Engine::Transform& two = card2->GetTransform();
    const Engine::Vector3 a = one.LocalPosition();
    const Engine::Vector3 b = two.LocalPosition();
    const Engine::Vector3 middle = (a + b) * 0.5f;
    const Engine::Vector3 oneAngles = one.LocalEulerAngles();
    const Engine::Vector3 twoAngles = two.LocalEulerAngles();
    const Engine::Vector3 oneScale = one.LocalScale();
    const Engine::Vector3 twoScale = two.LocalScale();
    // The cards pass each other on opposite sides of the middle, the other way round on the way back.
    Engine::Tweens::LocalPath(one, {{middle.x - 100.0f * bend, middle.y - 50.0f * bend, middle.z}, b}, 0.8f);
    Engine::Tweens::LocalPath(two, {{middle.x + 100.0f * bend, middle.y + 50.0f * bend, middle.z}, a}, 0.8f);
    Engine::Tweens::Scale(one, twoScale, 0.8f);
    Engine::Tweens::Scale(two, oneScale, 0.8f);
    co_await BetterWaitForSeconds::Wait(bend > 0.0f ? 0.2f : 0.1f);
    if (!card1 || !card2 || !front || !back) co_return;
    Engine::Tweens::LocalRotate(card1->GetTransform(), twoAngles, 0.4f);
    Engine::Tweens::LocalRotate(card2->GetTransform(), oneAngles, 0.4f);
    // Passing through the two parents puts `front` after `back` among the illustration's children.
    Engine::Transform* holder = front->GetTransform().Parent();
    Engine::GameObject* lower = bottomCardParent.Get();
    Engine::GameObject* upper = topCardParent.Get();
    if (lower != nullptr && upper != nullptr && holder != nullptr) {
        back->GetTransform().SetParent(&lower->GetTransform(), true);
        front->GetTransform().SetParent(&upper->GetTransform(), true);
        back->GetTransform().SetParent(holder, true);
        front->GetTransform().SetParent(holder, true);
    }
    co_await BetterWaitForSeconds::Wait(afterMove);
}

} // namespace Main::Scripts::UserInterface

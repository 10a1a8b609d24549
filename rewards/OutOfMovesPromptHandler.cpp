/*
 * Offers a stuck player some moves back for a video, or a restart of the level. OpenPanel resets
 * the panel, fixes the size of the offer and starts the delay after which the give-up button
 * appears. Both buttons share the alreadyClicked latch, so while one answer is being handled the
 * other is ignored; a video that fails or is not available opens it again. Success takes the
 * offered moves off the invoker, hides the panel and turns card input back on, while giving up
 * records a failed level and loads the game scene.
 */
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
#include "rewards/CardSwapIllustration.h"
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
        // Hidden as well as disabled until the delay is over, since an earlier opening may have
        // left it showing.
        button->GetGameObject().SetActive(false);
        button->SetInteractable(false);
    }
    // Every opening offers the moves afresh.
    if (RewardedChoice* choice = rewardedChoice.Get()) choice->Release();
    // A delay still running from an earlier opening would bring the give-up button out too soon.
    retryReveal.Stop();
    retryReveal = StartRoutine(RevealRetryAfterDelay());
    GetTransform().SetLocalScale(Engine::Vector3::Zero());
    Engine::Tweens::Scale(GetTransform(), 1.0f, 0.5f);
    SetAmountText();
    Kiln::Analytics::AnalyticsManager::LogExtraStarsOffered();
    if (CardSwapIllustration* cards = cardSwap.Get()) cards->Play();
}

void OutOfMovesPromptHandler::SetAmountText() {
    const CommandInvoker* moves = invoker.Get();
    // The offer never exceeds the moves made: with a MaxOffer of 5 and 2 moves made it is 2, and
    // without an invoker 0. The number is kept because GiveRewarded removes exactly this many, so
    // the player gets what the label promised.
    offerCount = std::min(moves != nullptr ? moves->MoveCount() : 0, MaxOffer);
    const std::string count = std::to_string(offerCount);
    if (Engine::Text* text = amountText.Get()) text->SetText("GET " + count + " EXTRA MOVES!");
    if (Engine::Text* text = littleAmountText.Get()) text->SetText("+" + count);
}

Engine::Routine OutOfMovesPromptHandler::RevealRetryAfterDelay() {
    co_await BetterWaitForSeconds::Wait(RemoteConfigsManager::Values().LoseItButtonAppearingDelay);
    // Recorded even when a claim is in progress and the button stays hidden; GiveRewarded reads it
    // after a failed video to show the button then.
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
    // Set before the request, not after: a result raised during that call clears the latch, and
    // setting it afterwards would shut both buttons again.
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
        // Uses the count fixed when the panel opened, not the current length of the history.
        if (CommandInvoker* moves = invoker.Get()) moves->RemoveCommands(offerCount);
        if (CardSwapIllustration* cards = cardSwap.Get()) cards->Stop();
        alreadyClicked = false;
        GetGameObject().SetActive(false);
        // Comes last of the state changes, so no card can be played while moves are being taken
        // back or the panel is still up.
        if (Managers::InputManager* taps = input.Get()) taps->SetCanHaveInput(true);
        Kiln::Analytics::AnalyticsManager::LogExtraMoveClaimed();
        return;
    }
    // Both known results return above, so only a value outside the enumeration gets here.
    throw std::out_of_range("rewarded result out of range: " + std::to_string(static_cast<int>(result)));
}

void OutOfMovesPromptHandler::OnRetryClick() {
    // A claim whose video is still pending holds the latch, so a tap here cannot restart the level
    // under it.
    if (alreadyClicked) return;
    if (Kiln::UI::BouncyButton* button = retryBtn.Get()) button->SetInteractable(false);
    // Never cleared on this path: a claim tapped between here and the scene change does nothing.
    alreadyClicked = true;
    Kiln::Analytics::AnalyticsManager::LogExtraMoveRejected();
    Kiln::SceneManagement::LevelManager::InitLevelFail(std::nullopt);
    UserJourneyReporter::TryShownInter();
    // CurrentLevel has not advanced, so the same level starts again.
    if (auto* manager = Kiln::SceneManagement::GameManager::Instance()) manager->LoadGamePlayScene();
}

} // namespace Main::Scripts::UserInterface

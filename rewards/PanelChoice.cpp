/*
 * Runs the choice between a rewarded video and moving on, and announces its outcome at most once.
 * Reveal starts a routine that pops in the video button and, after the remote delay, the continue
 * button; clicks and video results come in through the subscriptions made in Awake. alreadyClicked
 * marks a choice in progress and drops again when a video fails, whereas decided is final and
 * keeps OnRewarded and OnContinued from both firing.
 */
#include "rewards/PanelChoice.h"

#include "ads/AnalyticsManager.h"
#include "ads/RewardedChoice.h"
#include "ads/UserJourneyReporter.h"
#include "engine/core/GameObject.h"
#include "engine/tweens/Tweens.h"
#include "framework/BouncyButton.h"
#include "shell/BetterWaitForSeconds.h"
#include "shell/RemoteConfigsManager.h"

#include <stdexcept>
#include <string>

namespace Main::Scripts::UserInterface {

void PanelChoice::Awake() {
    if (auto* button = rwBtn.Get()) rwClicked = button->OnClick.Subscribe([this] { OnRwClicked(); });
    if (auto* button = continueBtn.Get()) continueClicked = button->OnClick.Subscribe([this] { OnContinueClicked(); });
    if (RewardedChoice* choice = rewardedChoice.Get()) {
        rewardedResult = choice->OnResult.Subscribe([this](RWCallback result) { GiveRewarded(result); });
    }
}

void PanelChoice::Reveal() { StartRoutine(OpenBtnAfterDelay()); }

Engine::Routine PanelChoice::OpenBtnAfterDelay() {
    if (Kiln::UI::BouncyButton* button = rwBtn.Get()) {
        button->GetGameObject().SetActive(true);
        button->GetTransform().SetLocalScale(Engine::Vector3::Zero());
        co_await Engine::Tweens::Scale(button->GetTransform(), 1.25f, 0.5f).WaitForCompletion();
        // The button overshoots to 1.25 and settles at 1. It is looked up again because it may
        // have gone during the half second of waiting.
        if (rwBtn) co_await Engine::Tweens::Scale(rwBtn->GetTransform(), 1.0f, 0.1f).WaitForCompletion();
    }
    co_await Kiln::Utilities::BetterWaitForSeconds::Wait(RemoteConfigsManager::Values().LoseItButtonAppearingDelay);
    // Recorded even while a video is under way, so that GiveRewarded knows on a failure that the
    // continue button is already due.
    continueDelayOver = true;
    if (!alreadyClicked) ShowContinueButton();
}

void PanelChoice::ShowContinueButton() {
    Kiln::UI::BouncyButton* button = continueBtn.Get();
    // continueShown keeps a video failing after the reveal from playing the pop-in a second time.
    if (button == nullptr || continueShown || decided) return;
    continueShown = true;
    button->GetGameObject().SetActive(true);
    button->SetInteractable(true);
    button->GetTransform().SetLocalScale(Engine::Vector3::Zero());
    Engine::Tweens::Scale(button->GetTransform(), 1.0f, 0.3f);
}

void PanelChoice::OnRwClicked() {
    if (alreadyClicked) return;
    alreadyClicked = true;
    RewardedChoice* choice = rewardedChoice.Get();
    if (choice == nullptr) {
        if (Kiln::UI::BouncyButton* button = rwBtn.Get()) button->SetInteractable(false);
        return;
    }
    // No video to show yet: nothing was asked, and the offer still stands.
    if (!choice->Request() && !choice->AlreadyClicked()) alreadyClicked = false;
}

void PanelChoice::GiveRewarded(RWCallback result) {
    switch (result) {
    case RWCallback::Fail:
        // The choice has opened again; its spinner lets the button take presses once a video is there.
        alreadyClicked = false;
        // A video that came too late for the continue button's turn must not strand the player.
        if (continueDelayOver) ShowContinueButton();
        return;
    case RWCallback::Success:
        // A result that comes after the choice is made changes nothing and invokes no listener.
        if (decided) return;
        decided = true;
        ShrinkButton(continueBtn.Get(), false);
        ShrinkButton(rwBtn.Get(), true);
        OnRewarded.Invoke();
        return;
    }
    throw std::out_of_range("rewarded result out of range: " + std::to_string(static_cast<int>(result)));
}

void PanelChoice::OnContinueClicked() {
    if (alreadyClicked || decided) return;
    alreadyClicked = true;
    decided = true;
    ShrinkButton(continueBtn.Get(), true);
    ShrinkButton(rwBtn.Get(), false);
    // Listeners hear of the choice before the refusal is logged and the interstitial is asked for.
    OnContinued.Invoke();
    Kiln::Analytics::AnalyticsManager::LogMultiplyStarsRejected();
    UserJourneyReporter::TryShownInter();
}

void PanelChoice::ShrinkButton(Kiln::UI::BouncyButton* button, bool finishFirst) {
    if (button == nullptr) return;
    button->SetInteractable(false);
    // Used for the button that was pressed: a tween still running under its id is brought to its
    // end before the shrink starts.
    if (finishFirst) Engine::Tweens::Complete(Engine::TweenId(button->GetGameObject()));
    Engine::Tweens::Scale(button->GetTransform(), 0.0f, 0.5f);
}

} // namespace Main::Scripts::UserInterface

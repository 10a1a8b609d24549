#include "rewards/SuccessPanelHandler.h"

#include "ads/AnalyticsManager.h"
#include "ads/RewardedChoice.h"
#include "ads/UserJourneyReporter.h"
#include "economy/CurrencyUI.h"
#include "economy/GameEconomy.h"
#include "engine/core/PreferenceStore.h"
#include "engine/tweens/Tweens.h"
#include "framework/BouncyButton.h"
#include "shell/BetterWaitForSeconds.h"
#include "shell/ItemPrefKeys.h"
#include "shell/PlayerPrefKeys.h"
#include "shell/RemoteConfigsManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Main::Scripts::UserInterface {

namespace {
using Kiln::Utilities::BetterWaitForSeconds;
constexpr char EarnedStarKey[] = "earned_star_count";
constexpr float FlightSeconds = 0.75f;
const Engine::Vector3 FlownScale{0.5f, 0.5f, 0.5f};

// Degrees in 0..360.
float Normalised(float degrees) {
    const float turned = std::fmod(degrees, 360.0f);
    return turned < 0.0f ? turned + 360.0f : turned;
}
} // namespace

std::string SuccessPanelHandler::OfferText(int starCount) {
    return starCount > 2 ? std::string("X2") : "+" + std::to_string(3 - std::max(starCount, 0));
}

void SuccessPanelHandler::Awake() {
    if (auto* button = rwBtn.Get()) rwClicked = button->OnClick.Subscribe([this] { OnRwClicked(); });
    if (auto* button = continueBtn.Get()) continueClicked = button->OnClick.Subscribe([this] { OnContinueClicked(); });
    if (RewardedChoice* choice = rewardedChoice.Get()) {
        rewardedResult = choice->OnResult.Subscribe([this](RWCallback result) { GiveRewarded(result); });
    }
}

void SuccessPanelHandler::OpenPanel() {
    GetGameObject().SetActive(true);
    if (Engine::GameObject* rays = sunBurst.Get()) rays->SetActive(false);
    Engine::Text* heading = levelTMP.Get();
    if (heading == nullptr) return;
    // The level was reported complete before the panel opens, so CurrentLevel already names the next one.
    heading->SetText(ProgressionMap::ItemPrefKeys::BonusLevelReady()
                         ? std::string("BONUS LEVEL COMPLETED!")
                         : "LEVEL " + std::to_string(PlayerPrefKeys::CurrentLevel() - 1) + " COMPLETED!");
}

void SuccessPanelHandler::OpenStars(int starCount) {
    if (isAlreadySucceed) return;
    isAlreadySucceed = true;
    _starCount = std::clamp(starCount, 0, 3);
    if (Engine::Text* text = offerTMP.Get()) text->SetText("");
    StartRoutine(OpenStarImages());
}

Engine::Routine SuccessPanelHandler::OpenStarImages() {
    co_await Engine::NextFrame{};
    StartRoutine(AnimateStar(0));
    StartRoutine(AnimateStar(1));
    co_await AnimateStar(2);
    if (Engine::GameObject* panel = starPanel.Get()) Engine::Tweens::Scale(panel->GetTransform(), 0.0f, 0.3f);
    if (Engine::GameObject* rays = sunBurst.Get()) {
        rays->GetTransform().SetLocalScale(Engine::Vector3::Zero());
        rays->SetActive(true);
    }
    SetOffer();
    StartRoutine(OpenBtnAfterDelay());
    if (!sunBurst) co_return;
    Engine::Tweens::Scale(sunBurst->GetTransform(), 1.0f, 0.25f);
    co_await Engine::NextFrame{};
    Engine::GameObject* rays = sunBurst.Get();
    if (rays == nullptr) co_return;
    const Engine::Vector3 euler = rays->GetTransform().LocalEulerAngles();
    Engine::Tweens::LocalRotate(rays->GetTransform(), {euler.x, euler.y, euler.z + 180.0f}, 2.0f, Engine::RotateMode::FastBeyond360)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Incremental);
}

Engine::Routine SuccessPanelHandler::AnimateStar(int i) {
    // Held as Refs: the scene may end while the star is still flying.
    const Engine::Ref<Engine::GameObject> star = starPanelStars[static_cast<std::size_t>(i)];
    const Engine::Ref<Engine::GameObject> slot = stars[static_cast<std::size_t>(i)];
    if (!star || !slot) co_return;
    const Engine::Transform& landing = slot->GetTransform();
    const Engine::Quaternion rest = landing.Rotation();
    star->GetTransform().SetParent(landing.Parent(), true);
    const Engine::Vector3 from = star->GetTransform().LocalPosition();
    const Engine::Vector3 to = landing.LocalPosition();
    Engine::Tweens::LocalPath(star->GetTransform(), {(from + to) * 0.5f, to}, 0.6f);
    // Two half turns past the slot's own angle bring the star in spinning.
    const float turn = Normalised(rest.EulerAngles().z) * 0.5f + 180.0f;
    Engine::Tweens::Scale(star->GetTransform(), 2.0f, 0.3f);
    Engine::Vector3 euler = star->GetTransform().EulerAngles();
    co_await Engine::Tweens::Rotate(star->GetTransform(), {euler.x, euler.y, euler.z + turn}, 0.3f)
        .SetEase(Engine::Ease::Linear)
        .WaitForCompletion();
    if (!star) co_return;
    Engine::Tweens::Scale(star->GetTransform(), i == 1 ? 1.8f : 1.55f, 0.3f);
    euler = star->GetTransform().EulerAngles();
    co_await Engine::Tweens::Rotate(star->GetTransform(), {euler.x, euler.y, euler.z + turn}, 0.3f)
        .SetEase(Engine::Ease::Linear)
        .WaitForCompletion();
    if (!star) co_return;
    Engine::Tweens::Complete(Engine::TweenId(*star));
    star->GetTransform().SetRotation(rest);
    co_await BetterWaitForSeconds::Wait(0.15f);
}

void SuccessPanelHandler::SetOffer() {
    Engine::Text* text = offerTMP.Get();
    if (text == nullptr) return;
    text->SetText(OfferText(_starCount));
    Engine::Tweens::Scale(text->GetTransform(), 1.2f, 0.25f).SetLoops(2, Engine::LoopType::Yoyo);
}

Engine::Routine SuccessPanelHandler::OpenBtnAfterDelay() {
    if (Kiln::UI::BouncyButton* button = rwBtn.Get()) {
        button->GetGameObject().SetActive(true);
        button->GetTransform().SetLocalScale(Engine::Vector3::Zero());
        co_await Engine::Tweens::Scale(button->GetTransform(), 1.25f, 0.5f).WaitForCompletion();
        if (rwBtn) co_await Engine::Tweens::Scale(rwBtn->GetTransform(), 1.0f, 0.1f).WaitForCompletion();
    }
    co_await BetterWaitForSeconds::Wait(RemoteConfigsManager::Values().LoseItButtonAppearingDelay);
    continueDelayOver = true;
    if (!alreadyClicked) ShowContinueButton();
}

void SuccessPanelHandler::ShowContinueButton() {
    Kiln::UI::BouncyButton* button = continueBtn.Get();
    if (button == nullptr || continueShown) return;
    continueShown = true;
    button->GetGameObject().SetActive(true);
    button->SetInteractable(true);
    button->GetTransform().SetLocalScale(Engine::Vector3::Zero());
    Engine::Tweens::Scale(button->GetTransform(), 1.0f, 0.3f);
}

void SuccessPanelHandler::OnRwClicked() {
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

void SuccessPanelHandler::GiveRewarded(RWCallback result) {
    switch (result) {
    case RWCallback::Fail:
        // The choice has opened again; its spinner lets the button take presses once a video is there.
        alreadyClicked = false;
        // A video that came too late for the continue button's turn must not strand the player.
        if (continueDelayOver) ShowContinueButton();
        return;
    case RWCallback::Success:
        ShrinkButton(continueBtn.Get(), false);
        ShrinkButton(rwBtn.Get(), true);
        StartRoutine(AnimateStarCollect(true));
        Kiln::Analytics::AnalyticsManager::LogMultiplyStarsClaimed(_starCount);
        return;
    }
    throw std::out_of_range("rewarded result out of range: " + std::to_string(static_cast<int>(result)));
}

void SuccessPanelHandler::OnContinueClicked() {
    if (alreadyClicked) return;
    alreadyClicked = true;
    ShrinkButton(continueBtn.Get(), true);
    ShrinkButton(rwBtn.Get(), false);
    StartRoutine(AnimateStarCollect(false));
    Kiln::Analytics::AnalyticsManager::LogMultiplyStarsRejected();
    UserJourneyReporter::TryShownInter();
}

void SuccessPanelHandler::ShrinkButton(Kiln::UI::BouncyButton* button, bool finishFirst) {
    if (button == nullptr) return;
    button->SetInteractable(false);
    if (finishFirst) Engine::Tweens::Complete(Engine::TweenId(button->GetGameObject()));
    Engine::Tweens::Scale(button->GetTransform(), 0.0f, 0.5f);
}

void SuccessPanelHandler::FlyToStars(Engine::GameObject& star) {
    Engine::Tweens::Complete(Engine::TweenId(star));
    if (Kiln::UI::Currency::CurrencyUI* display = currency.Get()) {
        display->FlyObjectToStars(star.GetTransform(), Engine::Quaternion::Identity(), FlownScale, FlightSeconds);
        return;
    }
    // Without a counter to fly to, the star is still the player's.
    Kiln::Economy::GameEconomy::AdjustPlayerStar(1);
    star.SetActive(false);
}

Engine::Routine SuccessPanelHandler::AnimateStarCollect(bool isRW) {
    if (isRW && _starCount <= 2) co_await GiveMissingStars();
    const int count = isRW ? 3 : _starCount;
    for (int i = 0; i < count; ++i) {
        CreditEarnedStar(starPanelStars[static_cast<std::size_t>(i)].Get());
        co_await BetterWaitForSeconds::Wait(0.25f);
    }
    if (isRW && _starCount == 3) co_await GiveExtraStars();
    Engine::Transform& panel = GetTransform();
    if (panel.ChildCount() > 0) panel.GetChild(0)->GetGameObject().SetActive(false);
    Engine::Tweens::Scale(panel, 0.0f, 0.5f).SetDelay(0.3f);
    Engine::Preferences().SetInt(EarnedStarKey, 0);
    co_await BetterWaitForSeconds::Wait(0.5f);
    OnFinished.Invoke();
}

void SuccessPanelHandler::CreditEarnedStar(Engine::GameObject* star) {
    if (star != nullptr) FlyToStars(*star);
    // The pending count keeps only what is not credited yet.
    Engine::PreferenceStore& store = Engine::Preferences();
    store.SetInt(EarnedStarKey, std::max(store.GetInt(EarnedStarKey, 0) - 1, 0));
}

Engine::Routine SuccessPanelHandler::GiveMissingStars() {
    for (int i = _starCount; i < 3; ++i) {
        const Engine::Ref<Engine::GameObject> star = starPanelStars[static_cast<std::size_t>(i)];
        if (!star || star->GetTransform().ChildCount() < 2) continue;
        Engine::Transform& grey = *star->GetTransform().GetChild(0);
        co_await Engine::Tweens::Scale(grey, 1.2f, 0.25f).SetLoops(2, Engine::LoopType::Yoyo).WaitForCompletion();
        if (!star) continue;
        star->GetTransform().GetChild(1)->GetGameObject().SetActive(true);
    }
    co_await BetterWaitForSeconds::Wait(0.2f);
}

Engine::Routine SuccessPanelHandler::GiveExtraStars() {
    for (const Engine::Ref<Engine::GameObject>& held : stars) {
        const Engine::Ref<Engine::GameObject> star = held;
        if (!star) continue;
        star->GetTransform().SetLocalScale(Engine::Vector3::Zero());
        star->SetActive(true);
        const Engine::Tween pop = Engine::Tweens::Scale(star->GetTransform(), 1.25f, 0.5f);
        co_await Engine::NextFrame{};
        if (!star) continue;
        // The settle takes over from the pop, so the star comes to rest at its own size.
        pop.Kill();
        co_await Engine::Tweens::Scale(star->GetTransform(), 1.0f, 0.15f).WaitForCompletion();
    }
    for (const Engine::Ref<Engine::GameObject>& held : stars) {
        if (Engine::GameObject* star = held.Get()) FlyToStars(*star);
    }
    co_await BetterWaitForSeconds::Wait(0.45f);
}

} // namespace Main::Scripts::UserInterface

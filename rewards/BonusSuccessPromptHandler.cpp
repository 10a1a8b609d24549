#include "rewards/BonusSuccessPromptHandler.h"

#include "ads/AnalyticsManager.h"
#include "ads/RewardedChoice.h"
#include "ads/UserJourneyReporter.h"
#include "economy/CurrencyUI.h"
#include "economy/GameEconomy.h"
#include "engine/core/PreferenceStore.h"
#include "engine/math/Quaternion.h"
#include "engine/tweens/Tweens.h"
#include "framework/BouncyButton.h"
#include "puzzle/InGameUI.h"
#include "shell/BetterWaitForSeconds.h"
#include "shell/RemoteConfigsManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Main::Scripts::UserInterface {

namespace {
using Kiln::Utilities::BetterWaitForSeconds;
constexpr char EarnedStarKey[] = "earned_star_count";
constexpr float FlightSeconds = 0.75f;
const Engine::Vector3 FlownScale{0.5f, 0.5f, 0.5f};

// Remote values are outside input: a product past the balance's range is the range's end.
int Bounded(std::int64_t stars) {
    return static_cast<int>(std::clamp<std::int64_t>(stars, 0, std::numeric_limits<int>::max()));
}
} // namespace

int BonusSuccessPromptHandler::PlainStars() { return Bounded(RemoteConfigsManager::Values().BonusLevelEarnedStar); }

int BonusSuccessPromptHandler::VideoStars() {
    const RemoteConfigsValues& values = RemoteConfigsManager::Values();
    return Bounded(static_cast<std::int64_t>(std::max(values.BonusLevelEarnedStar, 0)) *
                   std::max(values.BonusLevelMultiplierEarnedStar, 0));
}

void BonusSuccessPromptHandler::Awake() {
    if (auto* button = rwBtn.Get()) rwClicked = button->OnClick.Subscribe([this] { OnRwClicked(); });
    if (auto* button = continueBtn.Get()) continueClicked = button->OnClick.Subscribe([this] { OnContinueClicked(); });
    if (RewardedChoice* choice = rewardedChoice.Get()) {
        rewardedResult = choice->OnResult.Subscribe([this](RWCallback result) { GiveRewarded(result); });
    }
}

void BonusSuccessPromptHandler::OnEnable() {
    if (Engine::Text* text = offerText.Get()) text->SetText(std::to_string(VideoStars()));
}

void BonusSuccessPromptHandler::OpenPanel() {
    GetGameObject().SetActive(true);
    if (Engine::GameObject* rays = sunBurst.Get()) rays->SetActive(false);
    if (const Kiln::UI::InGame::InGameUI* shown = screen.Get()) {
        if (Engine::GameObject* header = shown->BonusLevelHeader()) header->SetActive(false);
    }
    OpenStars();
}

void BonusSuccessPromptHandler::OpenStars() {
    if (isAlreadySucceed) return;
    isAlreadySucceed = true;
    StartRoutine(OpenStarImages());
}

Engine::Routine BonusSuccessPromptHandler::OpenStarImages() {
    for (const Engine::Ref<Engine::GameObject>& held : stars) {
        const Engine::Ref<Engine::GameObject> star = held;
        if (!star) continue;
        star->GetTransform().SetLocalScale(Engine::Vector3::Zero());
        star->SetActive(true);
        Engine::Tweens::Scale(star->GetTransform(), 1.0f, 0.3f);
        co_await BetterWaitForSeconds::Wait(0.2f);
    }
    StartRoutine(OpenBtnAfterDelay());
}

Engine::Routine BonusSuccessPromptHandler::OpenBtnAfterDelay() {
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

void BonusSuccessPromptHandler::ShowContinueButton() {
    Kiln::UI::BouncyButton* button = continueBtn.Get();
    if (button == nullptr || continueShown || collecting) return;
    continueShown = true;
    button->GetGameObject().SetActive(true);
    button->SetInteractable(true);
    button->GetTransform().SetLocalScale(Engine::Vector3::Zero());
    Engine::Tweens::Scale(button->GetTransform(), 1.0f, 0.3f);
}

void BonusSuccessPromptHandler::OnRwClicked() {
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

void BonusSuccessPromptHandler::GiveRewarded(RWCallback result) {
    switch (result) {
    case RWCallback::Fail:
        // The choice has opened again; its spinner lets the button take presses once a video is there.
        alreadyClicked = false;
        // A video that failed after the continue button's turn must not strand the player.
        if (continueDelayOver) ShowContinueButton();
        return;
    case RWCallback::Success:
        // The choice raises one result per request, and the collection runs once.
        if (collecting) return;
        ShrinkButton(continueBtn.Get(), false);
        ShrinkButton(rwBtn.Get(), true);
        StartRoutine(AnimateStarCollect(true));
        Kiln::Analytics::AnalyticsManager::LogBonusStarsClaimed();
        return;
    }
    throw std::out_of_range("rewarded result out of range: " + std::to_string(static_cast<int>(result)));
}

void BonusSuccessPromptHandler::OnContinueClicked() {
    if (alreadyClicked || collecting) return;
    alreadyClicked = true;
    ShrinkButton(continueBtn.Get(), true);
    ShrinkButton(rwBtn.Get(), false);
    StartRoutine(AnimateStarCollect(false));
    Kiln::Analytics::AnalyticsManager::LogMultiplyStarsRejected();
    UserJourneyReporter::TryShownInter();
}

void BonusSuccessPromptHandler::ShrinkButton(Kiln::UI::BouncyButton* button, bool finishFirst) {
    if (button == nullptr) return;
    button->SetInteractable(false);
    if (finishFirst) Engine::Tweens::Complete(Engine::TweenId(button->GetGameObject()));
    Engine::Tweens::Scale(button->GetTransform(), 0.0f, 0.5f);
}

void BonusSuccessPromptHandler::CreditStar(Engine::GameObject* picture) {
    Kiln::UI::Currency::CurrencyUI* display = currency.Get();
    if (picture != nullptr && display != nullptr) {
        Engine::Tweens::Complete(Engine::TweenId(*picture));
        display->FlyObjectToStars(picture->GetTransform(), Engine::Quaternion::Identity(), FlownScale, FlightSeconds);
    } else {
        // Without a counter to fly to, the star is still the player's.
        Kiln::Economy::GameEconomy::AdjustPlayerStar(1);
        if (picture != nullptr) picture->SetActive(false);
    }
    Engine::PreferenceStore& store = Engine::Preferences();
    store.SetInt(EarnedStarKey, std::max(store.GetInt(EarnedStarKey, 0) - 1, 0));
}

void BonusSuccessPromptHandler::CreditStarsAtOnce(int count) {
    if (count <= 0) return;
    if (Kiln::UI::Currency::CurrencyUI* display = currency.Get()) {
        display->AddStar(count, Engine::Vector3::Zero(), false, true, false);
    } else {
        Kiln::Economy::GameEconomy::AdjustPlayerStar(count);
    }
    Engine::Preferences().SetInt(EarnedStarKey, 0);
}

Engine::Routine BonusSuccessPromptHandler::AnimateStarCollect(bool isRW) {
    collecting = true;
    const int count = isRW ? VideoStars() : PlainStars();
    const std::vector<Engine::Ref<Engine::GameObject>> pictures = isRW ? stars : loseItStars;
    const int flown = std::min(count, static_cast<int>(pictures.size()));
    for (int i = 0; i < flown; ++i) {
        CreditStar(pictures[static_cast<std::size_t>(i)].Get());
        co_await BetterWaitForSeconds::Wait(0.25f);
    }
    if (count > flown) {
        // More stars than pictures: the rest arrive together, without a flight each.
        co_await BetterWaitForSeconds::Wait(0.51f);
        CreditStarsAtOnce(count - flown);
    }
    for (std::size_t i = static_cast<std::size_t>(flown); i < pictures.size(); ++i) {
        if (Engine::GameObject* picture = pictures[i].Get()) picture->SetActive(false);
    }
    Engine::Transform& panel = GetTransform();
    if (panel.ChildCount() > 0) panel.GetChild(0)->GetGameObject().SetActive(false);
    Engine::Tweens::Scale(panel, 0.0f, 0.5f).SetDelay(0.3f);
    Engine::Preferences().SetInt(EarnedStarKey, 0);
    co_await BetterWaitForSeconds::Wait(0.5f);
    OnFinished.Invoke();
}

} // namespace Main::Scripts::UserInterface

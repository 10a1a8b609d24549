#include "rewards/DailyRewardButton.h"

#include "ads/AnalyticsManager.h"
#include "ads/RewardedChoice.h"
#include "economy/CurrencyUI.h"
#include "economy/GameEconomy.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BouncyButton.h"
#include "framework/InterfaceParts.h"
#include "rewards/DailyRewardedTimer.h"
#include "shell/GlobalSettings.h"
#include "shell/PlayerPrefKeys.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Main::Scripts::UserInterface {

namespace {
using Settings = GlobalSettings::GlobalSettings;
using namespace Kiln::UI::Parts;
} // namespace

int DailyRewardButton::RewardAmount() {
    const int saved = PlayerPrefKeys::DailyReward();
    return saved >= 0 ? saved : std::max(Settings::Current().DailyReward, 0);
}

void DailyRewardButton::Awake() {
    if (Kiln::UI::BouncyButton* button = btn.Get()) clicked = button->OnClick.Subscribe([this] { OnClick(); });
    if (RewardedChoice* choice = rewardedChoice.Get()) {
        result = choice->OnResult.Subscribe([this](RWCallback outcome) { GiveRewarded(outcome); });
        // Shut until the count-down says otherwise.
        choice->Hold(!open);
    }
}

void DailyRewardButton::Start() {
    if (Engine::Text* amount = rewardTMP.Get()) amount->SetText(std::to_string(RewardAmount()));
}

void DailyRewardButton::SetCollectable(bool collectable) {
    if (collectable == open) return;
    open = collectable;
    if (Engine::Image* shown = face.Get()) shown->SetColor(collectable ? VideoColor : Grey);
    RewardedChoice* choice = rewardedChoice.Get();
    if (choice == nullptr) return;
    choice->Hold(!collectable);
    // The last collection left the choice made; a new reward is a new offer.
    if (collectable && !choice->IsPending()) choice->Release();
}

void DailyRewardButton::OnClick() {
    const DailyRewardedTimer* timer = _timer.Get();
    if (timer == nullptr || !timer->isCollectable || paying) return;
    if (RewardedChoice* choice = rewardedChoice.Get()) choice->Request();
}

void DailyRewardButton::GiveRewarded(RWCallback outcome) {
    switch (outcome) {
    case RWCallback::Fail:
        // The choice is open again: the reward waits for another try.
        return;
    case RWCallback::Success:
        if (!paying) StartRoutine(Pay());
        return;
    }
    throw std::out_of_range("RWCallback " + std::to_string(static_cast<int>(outcome)) + " is neither success nor failure");
}

Engine::Routine DailyRewardButton::Pay() {
    paying = true;
    // The display ignores an addition while it counts; the reward waits for it instead of being lost.
    co_await Engine::WaitWhile([display = currency] { return display && display->isMoneyCounting; });
    PayNow();
    paying = false;
}

void DailyRewardButton::PayNow() {
    const int amount = RewardAmount();
    // The fresh count-down is saved before the coins: a kill between the
    // two writes must not leave a reward to be paid again at the next start.
    if (DailyRewardedTimer* timer = _timer.Get()) timer->Restart();
    if (Kiln::UI::Currency::CurrencyUI* display = currency.Get()) {
        display->AddMoney(amount, true);
    } else {
        Kiln::Economy::GameEconomy::AdjustPlayerMoney(amount);
    }
    if (Engine::Text* label = rewardTMP.Get()) label->SetText(std::to_string(amount));
    Kiln::Analytics::AnalyticsManager::LogDailyRewardCollected();
    OnCollected.Invoke(amount);
}

DailyRewardButton& BuildDailyRewardButton(Engine::World& world, Engine::Transform& parent, Engine::Vector2 anchor,
                                          Engine::Vector2 offset, Kiln::UI::Currency::CurrencyUI* currency) {
    const Engine::World::ConstructionBatch batch(world);
    Engine::RectTransform& holder = Place(world, "DailyReward", parent, anchor, offset, {290.0f, 170.0f});
    Engine::RectTransform& face = Cover(world, "DailyRewardButton", holder.GetTransform());
    Kiln::UI::BouncyButton& button = Bouncy(world, face, "", 40.0f, VideoColor);
    auto& timer = holder.GetGameObject().AddComponent<DailyRewardedTimer>();
    auto& reward = holder.GetGameObject().AddComponent<DailyRewardButton>();
    timer._btn = &reward;
    reward._timer = &timer;
    reward.btn = &button;
    reward.face = face.GetGameObject().GetComponent<Engine::Image>();
    reward.face->SetColor(Grey);
    reward.currency = currency;
    Engine::Transform& inside = face.GetTransform();
    // Objects keep their own colours under a white image colour.
    Paint(Place(world, "Coin", inside, {0.0f, 1.0f}, {52.0f, -50.0f}, {64.0f, 64.0f}), TextColor, false, "Coin");
    reward.rewardTMP = &Label(Place(world, "Amount", inside, Top, {0.0f, -50.0f}, {130.0f, 70.0f}), "", 60.0f);
    Engine::RectTransform& sign = Place(world, "Video", inside, {1.0f, 1.0f}, {-52.0f, -50.0f}, {60.0f, 60.0f});
    Paint(sign, TextColor, false, "Video");
    timer.timerTMP = &Label(Place(world, "Countdown", inside, Bottom, {0.0f, 50.0f}, {280.0f, 70.0f}), "", 44.0f);
    reward.rewardedChoice = &AddRewardedChoice(world, button, DailyRewardButton::dailyBtnRWKey);
    // The sign shows once a video can play, as on every rewarded button.
    reward.rewardedChoice->spinner->adsIcon = &sign.GetGameObject();
    return reward;
}

} // namespace Main::Scripts::UserInterface

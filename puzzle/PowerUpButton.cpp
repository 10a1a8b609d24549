/*
 * Runs a button whose use is paid for by a free use, a rewarded video or coins. AdjustPanels picks
 * between video and coins whenever the money changes and keeps the choice in isRWButton, which
 * OnPressed then follows. Free and coin presses call Grant at once, while a video press only sets
 * videoPending and leaves the rest to VideoResult. Update refreshes whether the button can be
 * pressed, except while it is locked or a video is pending. Unlocking plays an animation first and
 * then gives one free use.
 */
#include "puzzle/PowerUpButton.h"

#include "ads/AnalyticsManager.h"
#include "ads/RewardedChoice.h"
#include "economy/CurrencyUI.h"
#include "economy/GameEconomy.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/input/TouchSelection.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/BouncyButton.h"
#include "puzzle/DecksController.h"
#include "puzzle/FirstLevelTutorial.h"
#include "puzzle/InGameUI.h"
#include "puzzle/InputManager.h"

#include <stdexcept>
#include <string>

namespace Main::Scripts::UserInterface {

namespace {
using Kiln::Economy::GameEconomy;
} // namespace

// A missing screen, board or input counts as not at rest, whereas a missing touch selection counts
// as nothing selected.
bool PowerUpButton::CardsAtRest() const {
    const Kiln::UI::InGame::InGameUI* shown = screen.Get();
    const GamePlay::DecksController* board = decks.Get();
    const Managers::InputManager* taps = input.Get();
    if (shown == nullptr || board == nullptr || taps == nullptr) return false;
    if (!shown->isStarted || board->isSuccess || !taps->CanHaveInput() || taps->isSwitching) return false;
    if (!board->IsAtRest()) return false;
    Engine::TouchSelection* selection = taps->selectByFinger.Get();
    return selection == nullptr || selection->SelectedCount() == 0;
}

// The price list needs at least one entry, because Price reads an element on every call.
PowerUpButton::PowerUpButton(std::string analyticsName, std::string rewardKey, std::span<const int> priceList)
    : name(std::move(analyticsName)), prices(priceList), rewardKey(std::move(rewardKey)) {}

// The clamp is written back to clickCount. With 3 prices, the first two purchases cost prices[0]
// and prices[1], and the third and all later ones cost prices[2].
int PowerUpButton::Price() {
    const int last = static_cast<int>(prices.size()) - 1;
    if (clickCount > last) clickCount = last;
    return prices[static_cast<std::size_t>(clickCount)];
}

void PowerUpButton::OnEnable() {
    AdjustPanels(GameEconomy::PlayerMoney());
    // The panels follow the money, so a press never offers a purchase the player cannot pay.
    moneyChanged = GameEconomy::Current().OnPlayerMoneyUpdate.Subscribe([this](int money, bool) { AdjustPanels(money); });
}

void PowerUpButton::OnDisable() {
    moneyChanged.Reset();
    // With the flag cleared, VideoResult ignores an answer that comes after the button was
    // disabled, and Update is not held back when it returns.
    videoPending = false;
}

void PowerUpButton::Start() {
    AdjustPanels(GameEconomy::PlayerMoney());
    if (Kiln::UI::BouncyButton* button = btn.Get()) pressed = button->OnClick.Subscribe([this] { OnPressed(); });
    if (RewardedChoice* choice = rewardedChoice.Get()) {
        rewardedResult = choice->OnResult.Subscribe([this](RWCallback result) { VideoResult(result); });
    }
    ShowPrice();
    if (SavedLocked()) SetLock(true);
}

void PowerUpButton::Update() {
    if (isLocked) {
        // isLocked stays true until the unlock routine ends, so this branch also runs during the
        // animation and must not start a second one.
        if (!unlocking.IsRunning() && ShouldUnlock()) SetLock(false);
        return;
    }
    // OnPressed switched the button off when it asked for the video; refreshing it now would allow
    // a second press before the result.
    if (videoPending) return;
    SetPressable(CanUseNow() && CanPayNow());
}

bool PowerUpButton::CanPayNow() const {
    // Coins need no check here: when isRWButton is false, the money covered the price at the last
    // AdjustPanels.
    if (isFree || !isRWButton) return true;
    const RewardedChoice* choice = rewardedChoice.Get();
    return choice == nullptr || choice->VideoReady();
}

void PowerUpButton::SetPressable(bool value) {
    Kiln::UI::BouncyButton* button = btn.Get();
    // Update calls this every frame, so the button is touched only when its state really changes.
    if (button != nullptr && button->Interactable() != value) button->SetInteractable(value);
}

void PowerUpButton::AdjustPanels(int money) {
    Engine::GameObject* coins = coinPanel.Get();
    Engine::GameObject* video = rwPanel.Get();
    const auto show = [coins, video](bool coinShown, bool videoShown) {
        if (coins != nullptr) coins->SetActive(coinShown);
        if (video != nullptr) video->SetActive(videoShown);
    };
    if (isLocked || isFree) {
        show(false, false);
        return;
    }
    // Money equal to the price is enough: at a price of 100, 100 coins show the coin panel and 99
    // the video panel. The early return above leaves isRWButton as it was, so AdjustPanels must
    // run again once the lock or the free use ends.
    isRWButton = money < Price();
    show(!isRWButton, isRWButton);
}

void PowerUpButton::SetButton(bool value) {
    GetGameObject().SetActive(value && !GamePlay::FirstLevelTutorialRuns());
}

void PowerUpButton::SetLock(bool value) {
    if (value) {
        isLocked = true;
        SetPressable(false);
        if (Engine::GameObject* overlay = lockOverlay.Get()) overlay->SetActive(true);
        AdjustPanels(GameEconomy::PlayerMoney());
        return;
    }
    if (!isLocked || unlocking.IsRunning()) return;
    // The object is activated before the check below, as the routine needs an active component. If
    // it stays inactive, nothing is saved and the lock remains for a later attempt.
    SetButton(true);
    if (!IsActiveAndEnabled()) return;
    SaveUnlocked();
    unlocking = StartRoutine(Unlock());
}

Engine::Routine PowerUpButton::Unlock() {
    if (Engine::GameObject* lock = padlock.Get()) {
        // The punch is not awaited, so the shake and the growth run together; only the growth
        // holds up the next step.
        Engine::Tweens::PunchRotation(lock->GetTransform(), {0.0f, 0.0f, 35.0f}, 0.6f, 10, 1.0f);
        co_await Engine::Tweens::Scale(lock->GetTransform(), 1.5f, 0.3f).WaitForCompletion();
    }
    // The padlock is read afresh after each wait: the screen may have been rebuilt meanwhile.
    if (Engine::GameObject* lock = padlock.Get()) co_await Engine::Tweens::Scale(lock->GetTransform(), 0.0f, 0.4f).WaitForCompletion();
    if (Engine::GameObject* lock = padlock.Get()) {
        lock->SetActive(false);
        // The shrink left the scale at zero, so it is reset for the padlock to be visible if it is
        // shown again.
        lock->GetTransform().SetLocalScale(Engine::Vector3::One());
    }
    if (Engine::GameObject* overlay = lockOverlay.Get()) overlay->SetActive(false);
    isLocked = false;
    // Set before AdjustPanels, which hides both panels for a free use.
    isFree = true;
    AdjustPanels(GameEconomy::PlayerMoney());
    SetPressable(CanUseNow());
}

void PowerUpButton::ShowPrice() {
    if (Engine::Text* text = priceTMP.Get()) text->SetText(std::to_string(Price()));
}

void PowerUpButton::OnPressed() {
    if (isFree) {
        Kiln::Analytics::AnalyticsManager::LogPowerUpUsed(name, "Ftue", false);
        // The flag is cleared before AdjustPanels, so that a price panel comes back. clickCount is
        // left alone, so a free use does not raise the price.
        isFree = false;
        SetPressable(false);
        Grant();
        AdjustPanels(GameEconomy::PlayerMoney());
    } else if (isRWButton && !CanPayNow()) {
        // No video to show yet: the spinner on the video panel says so.
        if (Kiln::UI::BouncyButton* button = btn.Get()) button->AlertAnimation();
    } else if (isRWButton) {
        SetPressable(false);
        ++rwClickCount;
        Kiln::Analytics::AnalyticsManager::LogPowerUpUsed(name, std::to_string(clickCount + rwClickCount), true);
        // In test mode the result comes before the request returns.
        videoPending = true;
        RewardedChoice* choice = rewardedChoice.Get();
        // A refused request brings no result, so the flag is dropped at once and Update can make
        // the button pressable again.
        if (choice == nullptr || !choice->Request()) videoPending = false;
    } else if (GameEconomy::HasPlayerEnoughMoney(Price())) {
        const int price = Price();
        // The price and what it buys (the undo's energy) land together.
        Engine::PreferenceTransaction purchase;
        if (Kiln::UI::Currency::CurrencyUI* display = currency.Get()) {
            display->SpendMoney(price, true);
        } else {
            GameEconomy::AdjustPlayerMoney(-price);
        }
        Paid();
        purchase.Commit();
        // The count rises only after the commit, so Price gives the amount being paid throughout
        // the purchase; ShowPrice at the end then shows the next one.
        ++clickCount;
        Kiln::Analytics::AnalyticsManager::LogPowerUpUsed(name, std::to_string(clickCount + rwClickCount), false);
        SetPressable(false);
        Grant();
    } else if (Kiln::UI::BouncyButton* button = btn.Get()) {
        button->AlertAnimation();
    }
    ShowPrice();
}

void PowerUpButton::VideoResult(RWCallback result) {
    // Acts only on a result this button is waiting for; a repeated one finds the flag already
    // cleared and cannot grant twice.
    if (!videoPending) return;
    videoPending = false;
    switch (result) {
    case RWCallback::Fail:
        SetPressable(CanUseNow());
        return;
    case RWCallback::Success:
        // The next video is a new choice.
        if (RewardedChoice* choice = rewardedChoice.Get()) choice->Release();
        // As with coins, Paid comes before Grant, but clickCount stays the same, so videos do not
        // raise the coin price.
        Paid();
        Grant();
        return;
    }
    // Reached only by a value outside the two named results, since both cases return.
    throw std::out_of_range("rewarded result out of range: " + std::to_string(static_cast<int>(result)));
}

} // namespace Main::Scripts::UserInterface
